#include "game/ControlKinds.h"

#include <iterator>
#include <string>

#include "fw/Exceptions.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PushButton.h"
#include "fw/Separator.h"
#include "fw/TextEdit.h"
#include "fw/Timer.h"
#include "game/CardCanvas.h"
#include "game/FudaCanvas.h"
#include "game/KarutaWindow.h"
#include "game/RecordEncoders.h"
#include "game/Use.h"
#include "game/wrapper_MyTimer.h"

namespace game::layout {

namespace {

// A member of a canvas set carries its index before it is registered.
template <class C>
void ConstructSetMember(const fw::ObjectRef& made, const ControlLayout& c) {
    Use(fw::RuntimeCheckCast<C>(made), c.name).Constructor(c.index);
}

// A plain control runs RectControl's constructor, the timer its own class's.
template <class C>
void ConstructPlain(const fw::ObjectRef& made, const ControlLayout& c) {
    Use(fw::RuntimeCheckCast<C>(made), c.name).Constructor();
}

// The control as the window holds it: by name and index for a set member, else by name.
template <class T>
std::shared_ptr<T> Reach(const KarutaWindow& window, const ControlLayout& c) {
    auto found =
        c.IsSetMember() ? window.ControlByNameIndex(c.name, c.index) : window.ControlByName(c.name);
    auto cast = fw::RuntimeCheckCast<T>(found);
    Use(cast, c.name);
    return cast;
}

// The reach hook of a kind: the control reached and cast as above, handed on as an object for
// its design record.
template <class T>
fw::ObjectRef ReachAs(const KarutaWindow& window, const ControlLayout& c) {
    return Reach<T>(window, c);
}

using W = KarutaWindow;

void WireCardFrame(const std::shared_ptr<W>& self, const ControlLayout& c) {
    fw::RuntimeAddEventHandler(Reach<fw::Canvas>(*self, c)->Open,
                               fw::RuntimeCreateDelegate(self, &W::CardCanvas_Open));
    fw::RuntimeAddEventHandler(Reach<fw::Canvas>(*self, c)->Paint,
                               fw::RuntimeCreateDelegate(self, &W::CardCanvas_Paint));
}

void WireCardFace(const std::shared_ptr<W>& self, const ControlLayout& c) {
    fw::RuntimeAddEventHandler(Reach<fw::Canvas>(*self, c)->MouseDown,
                               fw::RuntimeCreateDelegate(self, &W::FudaCanvas_MouseDown));
    fw::RuntimeAddEventHandler(Reach<fw::Canvas>(*self, c)->Open,
                               fw::RuntimeCreateDelegate(self, &W::FudaCanvas_Open));
    fw::RuntimeAddEventHandler(Reach<fw::Canvas>(*self, c)->Paint,
                               fw::RuntimeCreateDelegate(self, &W::FudaCanvas_Paint));
}

struct FieldHandler {
    std::string_view name;
    void (W::*open)(const std::shared_ptr<fw::TextField>&);
};

// The text fields that have an Open handler; TimeField has none.
constexpr FieldHandler kFieldHandlers[] = {
    {"ScoreFiled", &W::ScoreFiled_Open},
    {"TotalScoreField", &W::TotalScoreField_Open},
    {"KaisuField", &W::KaisuField_Open},
    {"HighScoreField", &W::HighScoreField_Open},
};

void WireTextField(const std::shared_ptr<W>& self, const ControlLayout& c) {
    for (const FieldHandler& h : kFieldHandlers)
        if (h.name == c.name)
            fw::RuntimeAddEventHandler(Reach<fw::TextField>(*self, c)->Open,
                                       fw::RuntimeCreateDelegate(self, h.open));
}

void WirePushButton(const std::shared_ptr<W>& self, const ControlLayout& c) {
    fw::RuntimeAddEventHandler(Reach<fw::PushButton>(*self, c)->Action,
                               fw::RuntimeCreateDelegate(self, &W::StartButton_Action));
}

void WireTimer(const std::shared_ptr<W>& self, const ControlLayout& c) {
    fw::RuntimeAddEventHandler(Reach<fw::Timer>(*self, c)->Action,
                               fw::RuntimeCreateDelegate(self, &W::MyTimer_Action));
}

// Labels, text areas, list boxes, separators and MyCanvas have no handlers.
void NoHandlers(const std::shared_ptr<W>&, const ControlLayout&) {}

// Indexed by Kind. Card frames, card faces and MyCanvas are reached as Canvas, the timer as
// Timer, every other control as its own class.
constexpr KindDescriptor kKinds[] = {
    {Kind::CardFrame, &CardCanvas::Lookup, CanvasEntries, ConstructSetMember<CardCanvas>,
     ReachAs<fw::Canvas>, WireCardFrame},
    {Kind::CardFace, &FudaCanvas::Lookup, CanvasEntries, ConstructSetMember<FudaCanvas>,
     ReachAs<fw::Canvas>, WireCardFace},
    {Kind::Canvas, &fw::Canvas::Lookup, CanvasEntries, ConstructPlain<fw::RectControl>,
     ReachAs<fw::Canvas>, NoHandlers},
    {Kind::Label, &fw::Label::Lookup, LabelEntries, ConstructPlain<fw::RectControl>,
     ReachAs<fw::Label>, NoHandlers},
    {Kind::TextField, &fw::TextField::Lookup, TextFieldEntries, ConstructPlain<fw::RectControl>,
     ReachAs<fw::TextField>, WireTextField},
    {Kind::TextArea, &fw::TextArea::Lookup, TextAreaEntries, ConstructPlain<fw::RectControl>,
     ReachAs<fw::TextArea>, NoHandlers},
    {Kind::Listbox, &fw::Listbox::Lookup, ListboxEntries, ConstructPlain<fw::RectControl>,
     ReachAs<fw::Listbox>, NoHandlers},
    {Kind::PushButton, &fw::PushButton::Lookup, PushButtonEntries, ConstructPlain<fw::RectControl>,
     ReachAs<fw::PushButton>, WirePushButton},
    {Kind::Separator, &fw::Separator::Lookup, SeparatorEntries, ConstructPlain<fw::RectControl>,
     ReachAs<fw::Separator>, NoHandlers},
    {Kind::Timer, &W::wrapper_MyTimer::Lookup, TimerEntries, ConstructPlain<W::wrapper_MyTimer>,
     ReachAs<fw::Timer>, WireTimer},
};

constexpr bool InKindOrder() {
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        if (kKinds[i].kind != static_cast<Kind>(i)) return false;
    return true;
}
static_assert(InKindOrder(), "kKinds is indexed by Kind");

}  // namespace

const KindDescriptor& Describe(Kind kind) {
    const auto i = static_cast<std::size_t>(kind);
    if (i >= std::size(kKinds))
        throw fw::InvalidArgumentException("kind of control " + std::to_string(i) +
                                           " has no descriptor");
    return kKinds[i];
}

const fw::ClassRecord& ClassOf(Kind kind) { return Describe(kind).madeOf(); }

}  // namespace game::layout
