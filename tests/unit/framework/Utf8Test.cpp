// The program's one UTF-8 decoder: what is well formed, and how far an ill-formed piece reaches
// under each of the two choices its readers make.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "fw/Utf8.h"

namespace {

using fw::utf8::IllFormed;

// The pieces of a text one after another: "U+3042" for a well-formed one, "?2" for an
// ill-formed one of two bytes.
std::string Pieces(std::string_view text, IllFormed illFormed) {
    // Builds a line such as "U+007A ?1 ?2" that compares the whole split at once. Each ill-formed
    // piece is reported only by its length, never by its bytes.
    std::string out;
    while (!text.empty()) {
        // Front decodes only the first piece of what is left. The IllFormed choice decides how
        // many bytes an ill-formed piece spans, and the loop drops exactly that many so the next
        // call starts on the following piece.
        const fw::utf8::Piece piece = fw::utf8::Front(text, illFormed);
        // "U+%04X" pads to at least four digits, so 0x41 prints "U+0041" and 0x10000 prints
        // "U+10000". Either form fits in 16 bytes, and snprintf cuts anything longer rather than
        // overrunning.
        char buffer[16];
        if (piece.wellFormed) {
            std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(piece.codePoint));
        } else {
            // Every ill-formed piece must still carry kReplacement as its code point. A mismatch
            // is recorded, and the loop goes on.
            EXPECT_EQ(piece.codePoint, fw::utf8::kReplacement);
            std::snprintf(buffer, sizeof buffer, "?%zu", piece.length);
        }
        // The blank goes only between pieces, so empty text gives "" and a single piece has no
        // leading blank.
        out += out.empty() ? "" : " ";
        out += buffer;
        // A zero length would loop forever, and a length past the end would make remove_prefix
        // undefined. The guard records the fault and stops, leaving the string built so far for
        // the caller's EXPECT_EQ to print.
        if (piece.length == 0 || piece.length > text.size()) {
            ADD_FAILURE() << "a piece of " << piece.length << " bytes in " << text.size();
            break;
        }
        text.remove_prefix(piece.length);
    }
    return out;
}

// Each case names a text, its pieces under each choice, and the offset FirstIllFormed reports. For
// "three-byte cut short", E3 81 ends early: byte by byte gives "?1 ?1", and the maximal subpart
// gives one "?2".
TEST(Utf8, DecodesWhatIsWellFormedAndSaysHowFarTheRestReaches) {
    struct Case {
        const char* label;
        std::string_view text;
        const char* byteByByte;
        const char* maximalSubpart;
        std::size_t firstIllFormed;
    };
    // This is the offset for texts with nothing ill formed.
    constexpr auto npos = std::string_view::npos;
    const Case cases[] = {
        {"empty", "", "", "", npos},
        {"ASCII and NUL", std::string_view("A\0", 2), "U+0041 U+0000", "U+0041 U+0000", npos},
        {"edges of the two-byte range", "\xC2\x80\xDF\xBF", "U+0080 U+07FF", "U+0080 U+07FF", npos},
        {"edges around the surrogates", "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD",
         "U+0800 U+D7FF U+E000 U+FFFD", "U+0800 U+D7FF U+E000 U+FFFD", npos},
        {"edges of the four-byte range", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "U+10000 U+10FFFF",
         "U+10000 U+10FFFF", npos},
        {"stray continuation bytes", "z\x80\xBF", "U+007A ?1 ?1", "U+007A ?1 ?1", 1},
        {"overlong two-byte forms", "\xC0\xAF\xC1\xBF", "?1 ?1 ?1 ?1", "?1 ?1 ?1 ?1", 0},
        {"overlong three-byte form", "\xE0\x9F\xBF", "?1 ?1 ?1", "?1 ?1 ?1", 0},
        {"overlong four-byte form", "\xF0\x8F\xBF\xBF", "?1 ?1 ?1 ?1", "?1 ?1 ?1 ?1", 0},
        {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", "?1 ?1 ?1 ?1 ?1 ?1", "?1 ?1 ?1 ?1 ?1 ?1", 0},
        {"past U+10FFFF after F4", "\xF4\x90\x80\x80", "?1 ?1 ?1 ?1", "?1 ?1 ?1 ?1", 0},
        {"lead bytes F5 to FF", "\xF5\x80\xF8\xFF", "?1 ?1 ?1 ?1", "?1 ?1 ?1 ?1", 0},
        {"two-byte cut short", "z\xC3", "U+007A ?1", "U+007A ?1", 1},
        {"three-byte cut short", "\xE3\x81", "?1 ?1", "?2", 0},
        {"four-byte cut short before a letter", "\xF0\x9F\x8Ez", "?1 ?1 ?1 U+007A", "?3 U+007A", 0},
        {"cut short where E0 allows the second byte", "\xE0\xA0", "?1 ?1", "?2", 0},
        {"lead byte before a character", "\xE3\xE3\x81\x82", "?1 U+3042", "?1 U+3042", 0},
    };
    for (const Case& c : cases) {
        // The trace labels every failure from the three checks of one case.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Pieces(c.text, IllFormed::ByteByByte), c.byteByByte);
        EXPECT_EQ(Pieces(c.text, IllFormed::MaximalSubpart), c.maximalSubpart);
        // This is the byte offset of the first ill-formed piece. "z\x80\xBF" gives 1, because the
        // letter is well formed.
        EXPECT_EQ(fw::utf8::FirstIllFormed(c.text), c.firstIllFormed);
    }
}

// Over every pair of bytes with a telling third: the pieces cover the text exactly, and a
// well-formed piece is a code point in its shortest form, no surrogate, none past U+10FFFF.
TEST(Utf8, WellFormedPiecesAreShortestFormsOfCodePoints) {
    // The 256 × 256 × 7 texts put c on either side of the continuation range's bounds (0x80, 0xBF)
    // and of 0x9F/0xA0, where the allowed second byte after E0 and ED splits. A lead byte in b
    // therefore meets a third byte just inside and just outside each range.
    std::string text(3, '\0');
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            for (int c : {0x00, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0}) {
                text[0] = static_cast<char>(a);
                text[1] = static_cast<char>(b);
                text[2] = static_cast<char>(c);
                std::size_t total = 0;
                // rest views text, which the inner loop never changes, so the view stays valid.
                for (std::string_view rest = text; !rest.empty();) {
                    const auto piece = fw::utf8::Front(rest, IllFormed::MaximalSubpart);
                    // These ASSERTs end the test at the first bad piece, so a zero length cannot
                    // spin and a long one cannot run past the end.
                    ASSERT_GE(piece.length, 1u);
                    ASSERT_LE(piece.length, rest.size());
                    if (piece.wellFormed) {
                        const char32_t cp = piece.codePoint;
                        ASSERT_FALSE(cp >= 0xD800 && cp <= 0xDFFF);
                        ASSERT_LE(cp, 0x10FFFFu);
                        // This is the shortest encoding for the code point. For example, U+07FF
                        // needs 2 bytes, U+0800 needs 3 and U+10000 needs 4. A longer piece would
                        // be an overlong form accepted as well formed.
                        const std::size_t shortest = cp < 0x80      ? 1
                                                     : cp < 0x800   ? 2
                                                     : cp < 0x10000 ? 3
                                                                    : 4;
                        ASSERT_EQ(piece.length, shortest) << a << ' ' << b << ' ' << c;
                    }
                    total += piece.length;
                    rest.remove_prefix(piece.length);
                }
                // The lengths add up to 3, so the pieces neither skip nor overlap bytes.
                ASSERT_EQ(total, text.size());
            }
        }
    }
}

}  // namespace
