/*
 * Builds and runs the game window. A class record is registered once. Layout installs the MenuBar1
 * menu bar and applies the window's design record. CreateControls makes every control listed by
 * layout::Controls() in two halves, designing each one from the layout::ControlRecords() entry at
 * the same position, so the two lists must stay in step. Accessors fetch controls by name
 * (CardCanvas and FudaCanvas by name plus set index) and fetch menu items through the installed
 * menu bar. Event_Open sets the starting state and fills the poem table from two list boxes. Fuda
 * and the canvas handlers show pictures as canvas backdrops.
 */
#include "game/KarutaWindow.h"

#include "fw/DesignRecord.h"
#include "fw/Picture.h"
#include "game/CardCanvas.h"
#include "game/CardPictures.h"
#include "game/ControlKinds.h"
#include "game/FudaCanvas.h"
#include "game/KarutaLayout.h"
#include "game/Use.h"

namespace game {

namespace {

using layout::ControlLayout;

// The registered class name, used both to register the class and to look up its implicit window
// and event handlers.
constexpr std::string_view kClassName = "KarutaWindow.KarutaWindow";

// CreateControls0 makes the first 30 controls of the design, CreateControls1 the rest.
constexpr std::size_t kFirstOfSecondPart = 30;

// Makes, constructs, registers, designs and wires control `position` of the design, each step
// as the control's kind describes it.
void CreateControl(const std::shared_ptr<KarutaWindow>& self, std::size_t position) {
    // at() throws std::out_of_range for a position past the end. The kind descriptor chosen here
    // drives every remaining step for this control.
    const ControlLayout& c = layout::Controls().at(position);
    const layout::KindDescriptor& kind = layout::Describe(c.kind);
    // The window makes the object from the class record the kind names. construct then initialises
    // it from the layout entry before it has a name in the window.
    fw::ObjectRef made = self->New(kind.madeOf());
    kind.construct(made, c);
    // Registering under c.name is what lets reach and the accessors find the control again. The
    // local reference is dropped right after, so from here on the control is reached through the
    // window.
    self->AddControl(c.name, made);
    made.reset();
    // The record at the same position as the layout entry is applied to the object reach returns,
    // so Controls() and ControlRecords() must list controls in the same order.
    fw::SetProperties(*kind.reach(*self, c), layout::ControlRecords().at(position));
    // Events are wired last, once the control already has its design values.
    kind.wire(self, c);
}

// Draws the canvas's backdrop stretched over the whole canvas; without one, nothing.
void PaintBackdrop(const fw::Canvas& canvas, fw::Graphics& g) {
    // A canvas with no backdrop returns at the next line and leaves g untouched.
    const std::shared_ptr<fw::Picture> backdrop = canvas.Backdrop();
    if (!backdrop) return;
    // The whole picture (source from 0,0 to its own width and height) is scaled onto the whole
    // canvas. For example, a 200x300 picture on a 100x150 canvas is drawn at half size.
    g.DrawPicture(backdrop, 0.0, 0.0, static_cast<double>(canvas.Width()),
                  static_cast<double>(canvas.Height()), 0.0, 0.0,
                  static_cast<double>(backdrop->Width()), static_cast<double>(backdrop->Height()));
}

}  // namespace

// ---- The class --------------------------------------------------------------------------

KarutaWindow::KarutaWindow()
    : FudaNum(fw::CreateArray<std::int64_t>(9)),
      OdaiString(fw::CreateArray<std::string>(99)),
      r(fw::CreateArray<std::int64_t>(99)) {}

// Releases the three arrays and empties the two strings the window holds.
KarutaWindow::~KarutaWindow() {
    FudaNum.reset();
    OdaiString.reset();
    MyFont = std::string();
    shogo = std::string();
    r.reset();
}

// Returns the window registered under kClassName when there is one. Otherwise it makes a new
// object from this class's record, runs its Constructor and returns that.
std::shared_ptr<KarutaWindow> KarutaWindow::Implicit() {
    std::shared_ptr<fw::Window> window = fw::GetImplicitWindow(kClassName);
    if (!window) {
        // RuntimeNewObject goes through Lookup(), which registers the class if this is the first
        // use.
        auto made = fw::RuntimeCheckCast<fw::Window>(fw::RuntimeNewObject(Lookup()));
        Use(made, kClassName).Constructor();
        window = made;
    }
    return fw::RuntimeCheckCast<KarutaWindow>(window);
}

// Forces the class record to be registered without using the result.
void KarutaWindow::ctblinit() { Lookup(); }

bool KarutaWindow::IsEventImplemented(std::string_view event) const {
    Lookup();  // the framework answers from the class record: make sure it is built
    return fw::RuntimeIsEventHandled(*this, kClassName, event, true);
}

namespace {

// The class record: own members in method-table order after the inherited ones of Window.
fw::ClassRecord::Definition ClassDefinition() {
    // Hidden marks the two creation halves. The shared parameter strings keep handler signatures
    // identical for controls of the same kind.
    const std::vector<std::pair<std::string, std::string>> hidden = {{"Hidden", ""}};
    const std::string canvasHandler = "sender As Canvas";
    const std::string paintHandler = "sender As Canvas, g As Graphics, areas() As Rect";
    const std::string fieldHandler = "sender As TextField";
    return {
        .name = std::string(kClassName),
        .super = &fw::Window::Lookup(),
        .factory = [] { return std::make_shared<KarutaWindow>(); },
        .members =
            {
                {"Layout", "", {}},
                {"CreateControls", "", {}},
                {"_CreateControls0", "", hidden},
                {"_CreateControls1", "", hidden},
                {"CardCanvas", "index As Integer", {}},
                {"FudaCanvas", "index As Integer", {}},
                {"StaticText1", "", {}},
                {"StaticText2", "", {}},
                {"StaticText3", "", {}},
                {"ScoreFiled", "", {}},
                {"StaticText4", "", {}},
                {"TotalScoreField", "", {}},
                {"StaticText5", "", {}},
                {"TimeField", "", {}},
                {"MyTimer", "", {}},
                {"Separator1", "", {}},
                {"StartButton", "", {}},
                {"OdaiField", "", {}},
                {"ListBox1", "", {}},
                {"ListBox2", "", {}},
                {"ListBox3", "", {}},
                {"ListBox4", "", {}},
                {"StaticText6", "", {}},
                {"KaisuField", "", {}},
                {"StaticText7", "", {}},
                {"StaticText8", "", {}},
                {"HighScoreField", "", {}},
                {"ShogoText", "", {}},
                {"Separator2", "", {}},
                {"MyField", "", {}},
                {"MyCanvas", "", {}},
                {"Label1", "", {}},
                {"CardCanvas_Open", canvasHandler, {}},
                {"CardCanvas_Paint", paintHandler, {}},
                {"FudaCanvas_MouseDown", "sender As Canvas, x As Integer, y As Integer", {}},
                {"FudaCanvas_Open", canvasHandler, {}},
                {"FudaCanvas_Paint", paintHandler, {}},
                {"ScoreFiled_Open", fieldHandler, {}},
                {"TotalScoreField_Open", fieldHandler, {}},
                {"MyTimer_Action", "sender As Timer", {}},
                {"StartButton_Action", "sender As PushButton", {}},
                {"KaisuField_Open", fieldHandler, {}},
                {"HighScoreField_Open", fieldHandler, {}},
                {"UntitledMenu2", "", {}},
                {"EditMenu", "", {}},
                {"UntitledMenu3", "", {}},
                {"UntitledMenu4", "", {}},
                {"EditClear", "", {}},
                {"EditPaste", "", {}},
                {"EditCopy", "", {}},
                {"EditCut", "", {}},
                {"UntitledMenu0", "", {}},
                {"EditUndo", "", {}},
                {"FileMenu", "", {}},
                {"UntitledMenu5", "", {}},
                {"FileQuit", "", {}},
                {"UntitledMenu1", "", {}},
                {"Event_Open", "", {}},
                {"Fuda", "index As Integer", {}},
            },
        .events = {"CreateControls", "Layout", "Open"},
        .implicitInstance = [] { return fw::ObjectRef(KarutaWindow::Implicit()); },
    };
}

}  // namespace

// A function-local static, so the class is registered on the first call only and every later call
// returns that same record.
const fw::ClassRecord& KarutaWindow::Lookup() {
    static const fw::ClassRecord& record = fw::RegisterClass(ClassDefinition());
    return record;
}

const fw::ClassRecord& KarutaWindow::Class() const { return Lookup(); }

// ---- Construction -----------------------------------------------------------------------

void KarutaWindow::Layout() {
    // The menu bar is the implicit MenuBar1 instance. Installing it here is what lets the FindItem
    // accessors reach menu items.
    auto bar = fw::RuntimeCheckCast<fw::MenuBar>(fw::RuntimeImplicitInstance("MenuBar1.MenuBar1"));
    SetMenuBar(bar);
    bar.reset();
    // Applies the window's own design record, which layout::WindowRecord() builds once.
    fw::SetProperties(*this, layout::WindowRecord());
}

// First half, then second half. Together they cover every position of layout::Controls() once, in
// order.
void KarutaWindow::CreateControls() {
    CreateControls0();
    CreateControls1();
}

void KarutaWindow::CreateControls0() {
    // shared_from_this requires the window to be owned by a shared_ptr already, as the class
    // factory makes it.
    auto self = std::static_pointer_cast<KarutaWindow>(shared_from_this());
    // Positions 0 to 29.
    for (std::size_t i = 0; i < kFirstOfSecondPart; ++i) CreateControl(self, i);
}

void KarutaWindow::CreateControls1() {
    auto self = std::static_pointer_cast<KarutaWindow>(shared_from_this());
    // Positions 30 to the end of the list; with 46 controls that is 30 to 45.
    for (std::size_t i = kFirstOfSecondPart; i < layout::Controls().size(); ++i)
        CreateControl(self, i);
}

// ---- Control accessors ------------------------------------------------------------------

template <class T>
std::shared_ptr<T> KarutaWindow::Find(std::string_view name) const {
    // Each single-control accessor below comes through here. The control found under name is
    // checked against T by RuntimeCheckCast.
    return fw::RuntimeCheckCast<T>(ControlByName(name));
}

std::shared_ptr<fw::Canvas> KarutaWindow::CardCanvas(std::int64_t index) const {
    // Control sets are found by name plus index. For example, CardCanvas(3) looks up member 3 of
    // the CardCanvas set.
    return fw::RuntimeCheckCast<fw::Canvas>(ControlByNameIndex("CardCanvas", index));
}
std::shared_ptr<fw::Canvas> KarutaWindow::FudaCanvas(std::int64_t index) const {
    return fw::RuntimeCheckCast<fw::Canvas>(ControlByNameIndex("FudaCanvas", index));
}
std::shared_ptr<fw::Label> KarutaWindow::StaticText1() const {
    return Find<fw::Label>("StaticText1");
}
std::shared_ptr<fw::Label> KarutaWindow::StaticText2() const {
    return Find<fw::Label>("StaticText2");
}
std::shared_ptr<fw::Label> KarutaWindow::StaticText3() const {
    return Find<fw::Label>("StaticText3");
}
std::shared_ptr<fw::TextField> KarutaWindow::ScoreFiled() const {
    return Find<fw::TextField>("ScoreFiled");
}
std::shared_ptr<fw::Label> KarutaWindow::StaticText4() const {
    return Find<fw::Label>("StaticText4");
}
std::shared_ptr<fw::TextField> KarutaWindow::TotalScoreField() const {
    return Find<fw::TextField>("TotalScoreField");
}
std::shared_ptr<fw::Label> KarutaWindow::StaticText5() const {
    return Find<fw::Label>("StaticText5");
}
std::shared_ptr<fw::TextField> KarutaWindow::TimeField() const {
    return Find<fw::TextField>("TimeField");
}
std::shared_ptr<fw::Timer> KarutaWindow::MyTimer() const { return Find<fw::Timer>("MyTimer"); }
std::shared_ptr<fw::Separator> KarutaWindow::Separator1() const {
    return Find<fw::Separator>("Separator1");
}
std::shared_ptr<fw::PushButton> KarutaWindow::StartButton() const {
    return Find<fw::PushButton>("StartButton");
}
std::shared_ptr<fw::TextArea> KarutaWindow::OdaiField() const {
    return Find<fw::TextArea>("OdaiField");
}
std::shared_ptr<fw::Listbox> KarutaWindow::ListBox1() const {
    return Find<fw::Listbox>("ListBox1");
}
std::shared_ptr<fw::Listbox> KarutaWindow::ListBox2() const {
    return Find<fw::Listbox>("ListBox2");
}
std::shared_ptr<fw::Listbox> KarutaWindow::ListBox3() const {
    return Find<fw::Listbox>("ListBox3");
}
std::shared_ptr<fw::Listbox> KarutaWindow::ListBox4() const {
    return Find<fw::Listbox>("ListBox4");
}
std::shared_ptr<fw::Label> KarutaWindow::StaticText6() const {
    return Find<fw::Label>("StaticText6");
}
std::shared_ptr<fw::TextField> KarutaWindow::KaisuField() const {
    return Find<fw::TextField>("KaisuField");
}
std::shared_ptr<fw::Label> KarutaWindow::StaticText7() const {
    return Find<fw::Label>("StaticText7");
}
std::shared_ptr<fw::Label> KarutaWindow::StaticText8() const {
    return Find<fw::Label>("StaticText8");
}
std::shared_ptr<fw::TextField> KarutaWindow::HighScoreField() const {
    return Find<fw::TextField>("HighScoreField");
}
std::shared_ptr<fw::Label> KarutaWindow::ShogoText() const { return Find<fw::Label>("ShogoText"); }
std::shared_ptr<fw::Separator> KarutaWindow::Separator2() const {
    return Find<fw::Separator>("Separator2");
}
std::shared_ptr<fw::TextArea> KarutaWindow::MyField() const {
    return Find<fw::TextArea>("MyField");
}
std::shared_ptr<fw::Canvas> KarutaWindow::MyCanvas() const { return Find<fw::Canvas>("MyCanvas"); }
std::shared_ptr<fw::Label> KarutaWindow::Label1() const { return Find<fw::Label>("Label1"); }

// ---- Menu-item accessors ----------------------------------------------------------------

template <class T>
std::shared_ptr<T> KarutaWindow::FindItem(std::string_view name) const {
    // Every menu-item accessor needs a menu bar, which Layout sets. Without one, it throws
    // NilObjectException instead of returning null.
    const std::shared_ptr<fw::MenuBar> bar = MenuBar();
    if (!bar) throw fw::NilObjectException("the game window has no menu bar");
    return fw::RuntimeCheckCast<T>(bar->Lookup(name));
}

std::shared_ptr<fw::MenuItem> KarutaWindow::UntitledMenu2() const {
    return FindItem<fw::MenuItem>("UntitledMenu2");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::EditMenu() const {
    return FindItem<fw::MenuItem>("EditMenu");
}
// UntitledMenu3 and FileQuit are cast to their specialised item types; the other items are cast as
// plain MenuItem.
std::shared_ptr<fw::AppMenuItem> KarutaWindow::UntitledMenu3() const {
    return FindItem<fw::AppMenuItem>("UntitledMenu3");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::UntitledMenu4() const {
    return FindItem<fw::MenuItem>("UntitledMenu4");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::EditClear() const {
    return FindItem<fw::MenuItem>("EditClear");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::EditPaste() const {
    return FindItem<fw::MenuItem>("EditPaste");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::EditCopy() const {
    return FindItem<fw::MenuItem>("EditCopy");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::EditCut() const {
    return FindItem<fw::MenuItem>("EditCut");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::UntitledMenu0() const {
    return FindItem<fw::MenuItem>("UntitledMenu0");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::EditUndo() const {
    return FindItem<fw::MenuItem>("EditUndo");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::FileMenu() const {
    return FindItem<fw::MenuItem>("FileMenu");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::UntitledMenu5() const {
    return FindItem<fw::MenuItem>("UntitledMenu5");
}
std::shared_ptr<fw::QuitMenuItem> KarutaWindow::FileQuit() const {
    return FindItem<fw::QuitMenuItem>("FileQuit");
}
std::shared_ptr<fw::MenuItem> KarutaWindow::UntitledMenu1() const {
    return FindItem<fw::MenuItem>("UntitledMenu1");
}

// ---- Opening ----------------------------------------------------------------------------

void KarutaWindow::Event_Open() {
    // Sets the window to 570 wide by 510 high.
    SetHeight(510);
    SetWidth(570);
    // Score, total, high score and play count all start from zero each time this handler runs.
    MyPoint = 0;
    TotalPoint = 0;
    HighScore = 0;
    // MyFont is applied to four controls at the end of this method.
    MyFont = "平成明朝";
    Kaisu = 0;
    shogo = "なし";
    // The title text shows the starting value of shogo.
    Use(ShogoText(), "ShogoText").SetText(shogo);
    auto& poems = Use(OdaiString, "OdaiString");
    // OdaiString is filled from two list boxes. Slots 0 to 49 take ListBox1 rows 0 to 49, and
    // slots 50 to 99 take ListBox3 rows 0 to 49; for example, slot 73 gets ListBox3 row 23.
    for (std::int64_t i = 0; i <= 49; ++i) poems(i) = Use(ListBox1(), "ListBox1").List(i);
    for (std::int64_t j = 50; j <= 99; ++j) poems(j) = Use(ListBox3(), "ListBox3").List(j - 50);
    // Only these four controls get MyFont here; the others keep the font from their design record.
    Use(OdaiField(), "OdaiField").SetFontName(MyFont);
    Use(StartButton(), "StartButton").SetFontName(MyFont);
    Use(StaticText1(), "StaticText1").SetFontName(MyFont);
    Use(StaticText2(), "StaticText2").SetFontName(MyFont);
}

// ---- Card faces -------------------------------------------------------------------------

void KarutaWindow::Fuda(std::int64_t slot) {
    // FudaNum maps a slot to a card number. The same slot also picks which member of the
    // FudaCanvas set is changed.
    const std::int64_t card = Use(FudaNum, "FudaNum")(slot);
    // A card number outside 0 to kCardCount-1, for example -1, leaves the face as it is.
    if (card < 0 || card >= kCardCount) return;
    fw::Canvas& face = Use(FudaCanvas(slot), "FudaCanvas");
    // kCardPictures holds one callable per card. Calling it gives the picture that becomes the
    // backdrop, which the Paint handler then stretches over the canvas.
    face.SetBackdrop(kCardPictures[static_cast<std::size_t>(card)]());
}

void KarutaWindow::CardCanvas_Open(const std::shared_ptr<fw::Canvas>& sender) {
    // Every card frame starts with the Green() picture as its backdrop.
    Use(fw::RuntimeCheckCast<game::CardCanvas>(sender), "the card frame").SetBackdrop(Green());
}

void KarutaWindow::FudaCanvas_Open(const std::shared_ptr<fw::Canvas>& sender) {
    // Card faces also start green; Fuda later replaces the backdrop with a card picture.
    Use(fw::RuntimeCheckCast<game::FudaCanvas>(sender), "the card face").SetBackdrop(Green());
}

void KarutaWindow::CardCanvas_Paint(const std::shared_ptr<fw::Canvas>& sender, fw::Graphics& g,
                                    const std::vector<fw::Rect>&) {
    // The list of areas is ignored, so the whole backdrop is redrawn on every paint.
    PaintBackdrop(Use(fw::RuntimeCheckCast<game::CardCanvas>(sender), "the card frame"), g);
}

void KarutaWindow::FudaCanvas_Paint(const std::shared_ptr<fw::Canvas>& sender, fw::Graphics& g,
                                    const std::vector<fw::Rect>&) {
    PaintBackdrop(Use(fw::RuntimeCheckCast<game::FudaCanvas>(sender), "the card face"), g);
}

}  // namespace game
