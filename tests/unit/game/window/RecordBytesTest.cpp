// Every byte of the program's 50 design records (the game window's own, its 46 controls', and
// the result window's three), pinned by length and a 64-bit FNV-1a digest taken from the
// records as designed. The other record tests check entries and values one by one; this one
// sees any change at all, in a value's byte form as much as in an entry's order.
#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/KarutaLayout.h"
#include "game/MessageWindow.h"

namespace window {
namespace {

// Standard 64-bit FNV-1a: it starts from the offset basis, then XORs in each byte and multiplies
// by the FNV prime. Unsigned arithmetic wraps the product modulo 2^64. Reading bytes as unsigned
// char keeps UTF-8 bytes 0x80–0xFF from being sign-extended before the XOR.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

// The expected label, byte length and digest of one record. The length is pinned apart from the
// digest so that a grown or shrunk record shows up as a plain size difference.
struct Pinned {
    std::string what;
    std::size_t size;
    std::uint64_t digest;
};

// Always prints 16 zero-padded digits, so two digests line up in a failure message; for example
// the MyTimer digest prints as 0x008ffd6e49202e51.
std::string Hex(std::uint64_t v) {
    std::ostringstream out;
    out << "0x" << std::hex << std::setw(16) << std::setfill('0') << v;
    return out.str();
}

// The records in a fixed order: the game window's, its controls' in creation order, then the
// result window's window, label and button.
std::vector<std::pair<std::string, const std::string*>> AllRecords() {
    // Holds pointers into the records, which the layout and message window return by reference.
    // Control i is labelled from Controls()[i] and paired with ControlRecords()[i], so the two
    // lists must stay parallel by index.
    std::vector<std::pair<std::string, const std::string*>> out;
    out.emplace_back("KarutaWindow", &game::layout::WindowRecord());
    const auto& controls = game::layout::Controls();
    const auto& records = game::layout::ControlRecords();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        std::ostringstream what;
        what << controls[i].name;
        // Set members get their index appended, as in "CardCanvas(1)". This keeps the 20 card and
        // fuda canvases apart, since they share their two names.
        if (controls[i].IsSetMember()) what << '(' << controls[i].index << ')';
        out.emplace_back(what.str(), &records[i]);
    }
    out.emplace_back("MessageWindow", &game::MessageWindow::WindowRecord());
    out.emplace_back("Message", &game::MessageWindow::MessageRecord());
    out.emplace_back("OKButton", &game::MessageWindow::OKButtonRecord());
    return out;
}

// Compared by position, so this order must match AllRecords exactly. CardCanvas(1) comes before
// CardCanvas(0) because controls follow creation order, not index order.
const Pinned kPinned[] = {
    {"KarutaWindow", 374, 0x6d730cdc528bfd24ull},    {"CardCanvas(1)", 325, 0x24d11946bcc8189aull},
    {"FudaCanvas(1)", 337, 0x08fdd0b937871a8dull},   {"CardCanvas(0)", 325, 0x44410b344bccd091ull},
    {"FudaCanvas(0)", 337, 0x937014438bd8abc6ull},   {"StaticText1", 433, 0x6e5a2acfa721f5bcull},
    {"StaticText2", 433, 0x807a160b65bed4bcull},     {"StaticText3", 434, 0x9e9e25d955b6fa28ull},
    {"ScoreFiled", 570, 0x5c35ea9a161decaaull},      {"StaticText4", 437, 0xae702c5e2261fc33ull},
    {"TotalScoreField", 575, 0x8156fe36860a07fdull}, {"StaticText5", 436, 0x00ca7e847282945eull},
    {"TimeField", 569, 0xd590456dce320a95ull},       {"MyTimer", 31, 0x008ffd6e49202e51ull},
    {"Separator1", 259, 0xa8e876d55aff8a70ull},      {"StartButton", 391, 0x156a719b92d92cf6ull},
    {"OdaiField", 700, 0xe55b8a5575efa5a1ull},       {"ListBox1", 5759, 0xc4bb51e4d8813712ull},
    {"ListBox2", 3039, 0x28ef07df2a8ef09cull},       {"ListBox3", 5765, 0x289002e4ce372195ull},
    {"ListBox4", 3030, 0x216363f309f8057full},       {"StaticText6", 436, 0xad281520be333ac6ull},
    {"KaisuField", 570, 0x8df1c92882296d3aull},      {"StaticText7", 436, 0x369736c3bb5336dcull},
    {"StaticText8", 440, 0x9c3f53b61ac77f0aull},     {"HighScoreField", 574, 0x63b2c4a4091e9c9full},
    {"ShogoText", 430, 0x07391358c95a90e3ull},       {"Separator2", 259, 0x8bbeffec8265286aull},
    {"CardCanvas(2)", 325, 0xcef9cb0698f989c9ull},   {"FudaCanvas(2)", 337, 0x07ef3c9f86374831ull},
    {"CardCanvas(3)", 325, 0xb9856e41d3619fbcull},   {"FudaCanvas(3)", 337, 0x0f3fb026d82d03ffull},
    {"CardCanvas(4)", 325, 0x1b63fb10c3397964ull},   {"FudaCanvas(4)", 337, 0xae780dae89da6315ull},
    {"CardCanvas(5)", 325, 0x9aa5fc01bb267097ull},   {"FudaCanvas(5)", 337, 0xc4ead6152d2f6e41ull},
    {"CardCanvas(6)", 325, 0x1fc50603b76448f4ull},   {"FudaCanvas(6)", 337, 0x0e5edd5d3f51df4dull},
    {"CardCanvas(7)", 325, 0xf26620ad863d291full},   {"FudaCanvas(7)", 337, 0x673dbee983a64a90ull},
    {"CardCanvas(8)", 325, 0xfc3e6d21db8a582full},   {"FudaCanvas(8)", 337, 0xd15f5dc9c67f8eb6ull},
    {"CardCanvas(9)", 325, 0x4cd7df1f72d6fc30ull},   {"FudaCanvas(9)", 337, 0xffa960bc230e78b7ull},
    {"MyField", 696, 0x3019e6ef2267800dull},         {"MyCanvas", 323, 0x3013041abc720a4cull},
    {"Label1", 425, 0x7ef060ced0028feaull},          {"MessageWindow", 367, 0x418a40dd5ec14827ull},
    {"Message", 422, 0x110bbdaa3735a214ull},         {"OKButton", 378, 0x939847e7e7b1a78bull},
};

TEST(DesignRecordBytes, AllFiftyAreByteForByteAsDesigned) {
    const auto records = AllRecords();
    // Both counts are asserted before the loop, so kPinned[i] is always in range.
    ASSERT_EQ(records.size(), 50u);
    ASSERT_EQ(std::size(kPinned), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& [what, bytes] = records[i];
        SCOPED_TRACE(what);
        // A label mismatch means the two lists have drifted apart, which makes the size and digest
        // failures that follow on that row meaningless.
        EXPECT_EQ(what, kPinned[i].what);
        EXPECT_EQ(bytes->size(), kPinned[i].size);
        // Compares the hex strings rather than the integers, so a failure prints both digests in
        // the padded form used in kPinned.
        EXPECT_EQ(Hex(Fnv1a(*bytes)), Hex(kPinned[i].digest));
    }
}

}  // namespace
}  // namespace window
