// The poem table: the list-box values byte for byte, the rows they hold, and the text
// helpers the card pictures are drawn with.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/PoemData.h"

namespace {

// U+3000 is three bytes in UTF-8, so erasing it needs its full size, not 1.
constexpr std::string_view kIdeographicSpace = "\u3000";

// Decodes each character that SplitCharacters yields by its byte count. It keeps the lead byte's
// payload bits and the low 6 bits of each continuation byte. For example, あ = E3 81 82 gives (3 <<
// 12) | (1 << 6) | 2 = U+3042. A lone invalid byte arrives with size 1 and passes through as its
// own value.
std::u32string CodePoints(std::string_view utf8) {
    std::u32string out;
    for (const auto& ch : game::SplitCharacters(utf8)) {
        const auto* b = reinterpret_cast<const unsigned char*>(ch.data());
        switch (ch.size()) {
            case 1:
                out += b[0];
                break;
            case 2:
                out += char32_t((b[0] & 0x1F) << 6 | (b[1] & 0x3F));
                break;
            case 3:
                out += char32_t((b[0] & 0x0F) << 12 | (b[1] & 0x3F) << 6 | (b[2] & 0x3F));
                break;
            default:
                out += char32_t((b[0] & 0x07) << 18 | (b[1] & 0x3F) << 12 | (b[2] & 0x3F) << 6 |
                                (b[3] & 0x3F));
        }
    }
    return out;
}

// ぁ through ん. The ideographic space and all punctuation fall outside this range, so they fail the
// hiragana checks.
bool IsHiragana(char32_t c) { return c >= U'\u3041' && c <= U'\u3093'; }

// Counts characters, not bytes.
std::size_t Length(std::string_view utf8) { return game::SplitCharacters(utf8).size(); }

// Removes only the first ideographic space, joining the two halves so that a phrase row can be
// matched as a suffix of the whole poem.
std::string WithoutSpace(std::string poem) {
    poem.erase(poem.find(kIdeographicSpace), kIdeographicSpace.size());
    return poem;
}

// The expected byte size of a list-box value, and whether its last row is followed by CR LF.
struct ListBoxValue {
    const char* name;
    std::string_view value;
    std::size_t bytes;
    bool endsWithLineEnd;
};

const ListBoxValue kValues[] = {
    {"ListBox1", game::kListBox1Rows, 4942, true},
    {"ListBox2", game::kListBox2Rows, 2222, false},
    {"ListBox3", game::kListBox3Rows, 4948, true},
    {"ListBox4", game::kListBox4Rows, 2213, false},
};

TEST(ListBoxValues, HaveTheirDesignLengthAndFiftyRows) {
    for (const auto& box : kValues) {
        SCOPED_TRACE(box.name);
        EXPECT_EQ(box.value.size(), box.bytes);
        EXPECT_EQ(box.value.ends_with("\r\n"), box.endsWithLineEnd);
        EXPECT_EQ(game::ListBoxRows(box.value).size(), 50u);
        // Every CR and LF belongs to a row separator: no stray control character.
        std::size_t lineEnds = 0;
        // A CR must be followed by LF, an LF must follow a CR, and any other byte must be at least
        // 0x20. UTF-8 bytes are all 0x80 or above, so they pass.
        for (std::size_t i = 0; i < box.value.size(); ++i) {
            const auto c = static_cast<unsigned char>(box.value[i]);
            if (c == '\r') {
                // Asserted before reading value[i + 1], so that a final lone CR stops this box's
                // check instead of reading past the end.
                ASSERT_LT(i + 1, box.value.size());
                EXPECT_EQ(box.value[i + 1], '\n');
                ++lineEnds;
            } else if (c == '\n') {
                EXPECT_EQ(box.value[i - 1], '\r');
            } else {
                EXPECT_GE(c, 0x20) << "control byte at " << i;
            }
        }
        // 50 rows need 49 separators, plus one more when the value ends with CR LF.
        EXPECT_EQ(lineEnds, box.endsWithLineEnd ? 50u : 49u);
    }
}

TEST(ListBoxValues, PoemBoxesHaveTheirCharacterCounts) {
    // Every hiragana and the ideographic space take 3 bytes. For ListBox1 this gives (4942 − 100
    // CR LF bytes) / 3 = 1614 characters, plus the 100 line-end bytes, which makes 1714.
    EXPECT_EQ(Length(game::kListBox1Rows), 1714u);
    EXPECT_EQ(Length(game::kListBox3Rows), 1716u);
}

// Every prompt poem is a hiragana upper phrase, one ideographic space, then a hiragana lower
// phrase, with all 100 poems distinct.
TEST(PromptPoems, FollowTheRowForm) {
    const auto poems = game::PromptPoems();
    ASSERT_EQ(poems.size(), 100u);
    std::map<std::size_t, int> byLength;
    for (std::size_t p = 0; p < poems.size(); ++p) {
        SCOPED_TRACE("poem " + std::to_string(p));
        const auto text = CodePoints(poems[p]);
        std::size_t spaces = 0, upper = 0;
        for (const char32_t c : text) {
            if (c == U'\u3000') {
                ++spaces;
            } else {
                EXPECT_TRUE(IsHiragana(c)) << "U+" << std::hex << std::uint32_t(c);
                // Counts only characters before the space, which is the upper phrase.
                if (spaces == 0) ++upper;
            }
        }
        EXPECT_EQ(spaces, 1u);
        EXPECT_GE(upper, 16u);
        EXPECT_LE(upper, 19u);
        const auto lower = Length(game::LowerPhrase(poems[p]));
        // Ties LowerPhrase to the text after the space. poems[0] has 17 upper characters, 1 space
        // and 14 lower characters, for 32 in all.
        EXPECT_EQ(upper + 1 + lower, text.size());
        EXPECT_GE(lower, 13u);
        EXPECT_LE(lower, 16u);
        ++byLength[text.size()];
    }
    // 8 + 63 + 20 + 9 = 100, so every poem falls in one of these four lengths.
    EXPECT_EQ(byLength, (std::map<std::size_t, int>{{31, 8}, {32, 63}, {33, 20}, {34, 9}}));
    EXPECT_EQ(std::set<std::string>(poems.begin(), poems.end()).size(), 100u);
}

TEST(PromptPoems, FirstAndLastOfEachBox) {
    const auto poems = game::PromptPoems();
    ASSERT_EQ(poems.size(), 100u);
    // Indices 0 and 49 are the first and last rows of ListBox1; 50 and 99 are those of ListBox3.
    EXPECT_EQ(poems[0], "ほのぼのとはるこそそらにきにけらし　あめのかぐやまかすみたなびく");
    EXPECT_EQ(poems[49], "しのぶるにこころのすきはなけれども　なほもるものはなみだなりけり");
    EXPECT_EQ(poems[50], "ひとしれぬこひにわがみはしずめども　みるめにうくはなみだなりけり");
    EXPECT_EQ(poems[99], "やみはれてこころのそらにすむつきは　にしのやまべやちかくなるらむ");
    EXPECT_EQ(game::LowerPhrase(poems[35]), "なほながきよるのゆめにぞありける");
}

TEST(PhraseRows, AreHiraganaOfTheirBoxLengths) {
    // 43 + 6 + 1 and 45 + 5 both come to the 50 rows of each box.
    const std::pair<std::string_view, std::map<std::size_t, int>> boxes[] = {
        {game::kListBox2Rows, {{14, 43}, {15, 6}, {16, 1}}},
        {game::kListBox4Rows, {{14, 45}, {15, 5}}},
    };
    for (const auto& [value, expected] : boxes) {
        std::map<std::size_t, int> byLength;
        for (const auto& row : game::ListBoxRows(value)) {
            const auto text = CodePoints(row);
            for (const char32_t c : text) EXPECT_TRUE(IsHiragana(c)) << row;
            ++byLength[text.size()];
        }
        EXPECT_EQ(byLength, expected);
    }
}

// Each phrase row is taken from the end of the poem of the same card number, so that it is
// the lower phrase wherever the box's row lengths allow.
TEST(PhraseRows, AreTheEndsOfTheirPoems) {
    const auto poems = game::PromptPoems();
    // ListBox2's rows followed by ListBox4's, so that row r lines up with prompt poem r.
    auto rows = game::ListBoxRows(game::kListBox2Rows);
    for (auto& row : game::ListBoxRows(game::kListBox4Rows)) rows.push_back(row);
    ASSERT_EQ(rows.size(), poems.size());
    int lowerPhrases = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Matched against the space-free poem, so a row longer than the lower phrase may reach
        // back into the upper one.
        EXPECT_TRUE(WithoutSpace(poems[r]).ends_with(rows[r])) << "row " << r;
        if (rows[r] == game::LowerPhrase(poems[r])) ++lowerPhrases;
    }
    // The other ten rows are still poem endings, but they differ from the lower phrase.
    EXPECT_EQ(lowerPhrases, 90);
}

// Only the CR LF pair splits rows. A trailing CR LF adds no empty last row, "\r\n" alone is one
// empty row, and a lone CR or LF stays inside its row.
TEST(ListBoxRows, SplitAtCrLfOnly) {
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\rb\nc", {"a\rb\nc"}},
    };
    for (const auto& [value, rows] : cases) EXPECT_EQ(game::ListBoxRows(value), rows) << value;
}

// The split happens at the first U+3000 only: later spaces stay in the lower phrase, and with no
// space, or nothing after it, the result is empty.
TEST(LowerPhrase, IsTheTextAfterTheFirstIdeographicSpace) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"あい　うえ", "うえ"},
        {"あい　うえ　お", "うえ　お"},
        {"あい うえ", ""},  // an ASCII blank is no phrase break
        {"あいうえ", ""},
        {"あい　", ""},
        {"", ""},
    };
    for (const auto& [poem, lower] : cases) EXPECT_EQ(game::LowerPhrase(poem), lower) << poem;
}

// A complete, well-formed sequence stays as one element, while each byte that cannot start or
// finish one becomes an element of its own.
TEST(SplitCharacters, KeepsSequencesWholeAndBadBytesApart) {
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"", {}},
        {"aé　😀", {"a", "é", "　", "😀"}},
        {"あ\xE3\x81", {"あ", "\xE3", "\x81"}},  // cut short at the end
        {"\x81あ", {"\x81", "あ"}},              // stray continuation byte
        {"\xC0\xAF", {"\xC0", "\xAF"}},          // overlong lead byte
        {"\xE3"
         "a\x80",
         {"\xE3", "a", "\x80"}},  // lead byte without its continuation
        {"\xF5\x80\x80\x80", {"\xF5", "\x80", "\x80", "\x80"}},  // beyond U+10FFFF
    };
    for (const auto& [text, characters] : cases) EXPECT_EQ(game::SplitCharacters(text), characters);
}

// Overlong forms, surrogates and code points beyond U+10FFFF are split into single bytes. The last
// case holds the boundary sequences just inside those ranges, which must stay whole.
TEST(SplitCharacters, BytesThatAreNoUtf8) {
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"\xBF\x80", {"\xBF", "\x80"}},                          // stray continuation bytes
        {"\xF0\x9F\x8E", {"\xF0", "\x9F", "\x8E"}},              // four-byte cut short
        {"\xE3\x81z", {"\xE3", "\x81", "z"}},                    // cut short before a letter
        {"\xC1\xBF", {"\xC1", "\xBF"}},                          // overlong two-byte form
        {"\xE0\x80\xAF", {"\xE0", "\x80", "\xAF"}},              // overlong three-byte form
        {"\xF0\x80\x80\xAF", {"\xF0", "\x80", "\x80", "\xAF"}},  // overlong four-byte form
        {"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},              // surrogate
        {"\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},  // past U+10FFFF
        {"\xFFz", {"\xFF", "z"}},
        // The edges of the well-formed ranges stay whole.
        {"\xC2\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {"\xC2\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}},
    };
    for (const auto& [text, characters] : cases) EXPECT_EQ(game::SplitCharacters(text), characters);
}

}  // namespace
