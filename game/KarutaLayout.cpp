/*
 * Builds the game window's design in code: a table of its controls, each made by a small helper
 * that fills the values shared by its kind, plus the window's own values. Each control is encoded
 * into design record bytes through its kind's descriptor. The table, the records and the window
 * record are each built once, on first call, and kept in function statics. Records sit in the same
 * order as the table, so RecordOf finds a control's position by name and index and returns the
 * record at that position.
 */
#include "game/KarutaLayout.h"

#include "fw/Exceptions.h"
#include "game/ControlKinds.h"
#include "game/KarutaWindow.h"
#include "game/PoemData.h"
#include "game/RecordEncoders.h"

namespace game::layout {

namespace {

// The fonts, byte for byte: "MS 明朝" has a blank after "MS", "MS明朝" has none, and the
// title label's name ends in CR LF.
constexpr std::string_view kLabelFont = "MS 明朝";
constexpr std::string_view kPromptFont = "MS明朝";
constexpr std::string_view kTitleFont = "平成明朝\r\n";
constexpr std::string_view kButtonFont = "魚石行書";
// Used by the text fields, the list boxes, MyField and Label1.
constexpr std::string_view kSystemFont = "System";

// Element N names frame N; Face reads it by slot, so a face's slot must be 0 to 9.
constexpr std::string_view kFrameNames[] = {
    "CardCanvas$0", "CardCanvas$1", "CardCanvas$2", "CardCanvas$3", "CardCanvas$4",
    "CardCanvas$5", "CardCanvas$6", "CardCanvas$7", "CardCanvas$8", "CardCanvas$9",
};

// A card frame (90 x 170) and the face inside it (70 x 160, TabIndex 0 within the frame).
ControlLayout Frame(std::int64_t slot, std::int64_t left, std::int64_t top, std::int64_t tab) {
    // Frame and Face are called in pairs with the same slot; for example Frame(1, 132, 67) and
    // Face(1, 142, 73) put face 1 ten units right of and six below its frame's top left.
    return {.kind = Kind::CardFrame,
            .name = "CardCanvas",
            .index = slot,
            .left = left,
            .top = top,
            .width = 90,
            .height = 170,
            .tabIndex = tab};
}

// The face's initialParent is the frame of the same slot, so slot 3 gives "CardCanvas$3"; it takes
// no tab index because its 0 counts within that frame.
ControlLayout Face(std::int64_t slot, std::int64_t left, std::int64_t top) {
    return {.kind = Kind::CardFace,
            .name = "FudaCanvas",
            .index = slot,
            .left = left,
            .top = top,
            .width = 70,
            .height = 160,
            .tabIndex = 0,
            .initialParent = kFrameNames[slot]};
}

// Labels made here are always in kLabelFont at 12; ShogoText and Label1 are written out in full
// because they use other fonts and, on Label1, locks.
ControlLayout Caption(std::string_view name, std::int64_t left, std::int64_t top,
                      std::int64_t width, std::int64_t height, std::int64_t tab,
                      std::string_view text, bool bold) {
    return {.kind = Kind::Label,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .tabIndex = tab,
            .text = text,
            .fontName = kLabelFont,
            .fontSize = 12.0f,
            .bold = bold};
}

// A field's Open handler is attached only when its name is in ControlKinds' handler table, so the
// name must match it byte for byte; "ScoreFiled" is spelled as that table spells it.
ControlLayout Field(std::string_view name, std::int64_t left, std::int64_t top, std::int64_t tab) {
    return {.kind = Kind::TextField,
            .name = name,
            .left = left,
            .top = top,
            .width = 60,
            .height = 20,
            .tabIndex = tab,
            .fontName = kSystemFont,
            .fontSize = 12.0f};
}

// `rows` goes into `text`, which a list box's encoder writes as its InitialValue; every list is 45
// high.
ControlLayout List(std::string_view name, std::int64_t left, std::int64_t top, std::int64_t width,
                   std::int64_t tab, bool visible, std::string_view rows) {
    return {.kind = Kind::Listbox,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = 45,
            .tabIndex = tab,
            .visible = visible,
            .text = rows,
            .fontName = kSystemFont,
            .fontSize = 12.0f};
}

// A separator starts at the window's left edge and is 4 high.
ControlLayout Line(std::string_view name, std::int64_t top, std::int64_t tab) {
    return {.kind = Kind::Separator,
            .name = name,
            .left = 0,
            .top = top,
            .width = 630,
            .height = 4,
            .tabIndex = tab};
}

// The order here is the order of ControlRecords. Tab indexes rise along the list; faces use 0
// within their frame, and the timer keeps kNoTab. Only the kind and name of the timer are set; the
// rest stay at their defaults, so it is not a set member. Each name and index pair should appear
// once, because RecordOf returns the first match.
std::vector<ControlLayout> MakeControls() {
    return {
        Frame(1, 132, 67, 0),
        Face(1, 142, 73),
        Frame(0, 21, 69, 1),
        Face(0, 31, 75),
        Caption("StaticText1", 108, 11, 30, 21, 2, "お題", false),
        Caption("StaticText2", 17, 43, 30, 21, 3, "お札", false),
        Caption("StaticText3", 9, 453, 38, 21, 4, "得点:", true),
        Field("ScoreFiled", 55, 454, 5),
        Caption("StaticText4", 9, 484, 50, 16, 6, "総得点:", true),
        Field("TotalScoreField", 55, 482, 7),
        Caption("StaticText5", 156, 454, 38, 21, 8, "時間：", true),
        Field("TimeField", 203, 455, 9),
        {.kind = Kind::Timer, .name = "MyTimer"},
        Line("Separator1", 436, 11),
        {.kind = Kind::PushButton,
         .name = "StartButton",
         .left = 457,
         .top = 10,
         .width = 69,
         .height = 22,
         .tabIndex = 12,
         .lockTop = true,
         .text = "開始",
         .fontName = kButtonFont,
         .fontSize = 12.0f},
        {.kind = Kind::TextArea,
         .name = "OdaiField",
         .left = 145,
         .top = 4,
         .width = 280,
         .height = 41,
         .tabIndex = 13,
         .fontName = kPromptFont,
         .fontSize = 12.0f},
        List("ListBox1", 0, 512, 234, 14, false, kListBox1Rows),
        List("ListBox2", 796, 484, 170, 15, true, kListBox2Rows),
        List("ListBox3", 0, 554, 234, 16, true, kListBox3Rows),
        List("ListBox4", 796, 535, 170, 17, true, kListBox4Rows),
        Caption("StaticText6", 275, 453, 38, 21, 18, "回数：", true),
        Field("KaisuField", 325, 454, 19),
        Caption("StaticText7", 275, 482, 38, 21, 20, "称号：", true),
        Caption("StaticText8", 141, 486, 58, 16, 21, "最高得点:", true),
        Field("HighScoreField", 203, 482, 22),
        {.kind = Kind::Label,
         .name = "ShogoText",
         .left = 316,
         .top = 483,
         .width = 91,
         .height = 20,
         .tabIndex = 23,
         .fontName = kTitleFont,
         .fontSize = 12.0f},
        Line("Separator2", 249, 24),
        Frame(2, 241, 67, 25),
        Face(2, 251, 74),
        Frame(3, 355, 69, 26),
        Face(3, 365, 75),
        Frame(4, 457, 67, 27),
        Face(4, 467, 73),
        Frame(5, 21, 258, 28),
        Face(5, 31, 263),
        Frame(6, 132, 258, 29),
        Face(6, 142, 264),
        Frame(7, 241, 258, 30),
        Face(7, 251, 264),
        Frame(8, 355, 259, 31),
        Face(8, 365, 265),
        Frame(9, 462, 259, 32),
        Face(9, 472, 265),
        {.kind = Kind::TextArea,
         .name = "MyField",
         .left = 355,
         .top = 512,
         .width = 205,
         .height = 30,
         .tabIndex = 33,
         .visible = false,
         .fontName = kSystemFont,
         .fontSize = 12.0f,
         .hasVerticalScrollbar = true,
         .allowStyledText = true},
        {.kind = Kind::Canvas,
         .name = "MyCanvas",
         .left = 476,
         .top = 454,
         .width = 50,
         .height = 50,
         .tabIndex = 34},
        {.kind = Kind::Label,
         .name = "Label1",
         .left = 404,
         .top = 472,
         .width = 100,
         .height = 20,
         .tabIndex = 35,
         .visible = false,
         .lockLeft = true,
         .lockTop = true,
         .text = "正解",
         .fontName = kSystemFont,
         .fontSize = 0.0f},
    };
}

// The buttons, resizing and the menu bar stay off by their defaults.
constexpr WindowLayout kWindow{.width = 560,
                               .height = 562,
                               .title = "Ukisomi",
                               .hasBackgroundColor = true,
                               .backgroundColor = fw::Color{0x00ff9029}};

// Describe throws InvalidArgumentException for a kind outside the enumeration. The writer is made
// for the kind's class, so the entries are written against that class in their stored order.
std::string Encode(const ControlLayout& c) {
    const KindDescriptor& kind = Describe(c.kind);
    fw::DesignRecordWriter w(kind.madeOf());
    kind.entries(w, c);
    return w.Bytes();
}

}  // namespace

const std::vector<ControlLayout>& Controls() {
    static const std::vector<ControlLayout> controls = MakeControls();
    return controls;
}

// Element i is the encoding of Controls()[i]. The first call encodes every control. If an encoding
// throws, the static stays uninitialised, and the next call tries again.
const std::vector<std::string>& ControlRecords() {
    static const std::vector<std::string> records = [] {
        std::vector<std::string> out;
        for (const ControlLayout& c : Controls()) out.push_back(Encode(c));
        return out;
    }();
    return records;
}

// The window's record is written against KarutaWindow's class record, from kWindow.
const std::string& WindowRecord() {
    static const std::string record = EncodeWindow(KarutaWindow::Lookup(), kWindow);
    return record;
}

// The search is linear and needs both the name and the index to match. A control outside a set is
// asked for with fw::kNoIndex. For example, ("CardCanvas", 3) gives the record of Frame(3, 355,
// 69, 26). The first call also builds every record.
const std::string& RecordOf(std::string_view name, std::int64_t index) {
    const auto& controls = Controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].name == name && controls[i].index == index) return ControlRecords()[i];
    throw fw::InvalidArgumentException("the game window has no control " + std::string(name) +
                                       " with index " + std::to_string(index));
}

}  // namespace game::layout
