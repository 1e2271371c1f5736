/*
 * Defines a small result window holding one multi-line label and an OK button, built from design
 * records the file encodes itself. Lookup registers the class once, and Implicit returns the
 * registered window or makes one. Layout applies the window record. CreateControls makes the
 * label, then the button, then hooks the button's Action to OKButton_Action. All three records are
 * built on first use and kept in function-local statics, so every later window reuses the same
 * bytes.
 */
#include "game/MessageWindow.h"

#include "fw/Control.h"
#include "fw/DesignRecord.h"
#include "fw/Event.h"
#include "fw/Exceptions.h"
#include "fw/Object.h"
#include "game/RecordEncoders.h"

namespace game {

namespace {

using layout::Kind;
using layout::Order;

// Used to register the class and, in Implicit and OKButton_Action, to find the window.
constexpr std::string_view kClassName = "MessageWindow.MessageWindow";

// A 388 by 100 white window that can be resized and has maximize and minimize buttons.
// EncodeWindow turns it into the window record.
constexpr layout::WindowLayout kWindow{.width = 388,
                                       .height = 100,
                                       .hasMaximizeButton = true,
                                       .hasMinimizeButton = true,
                                       .resizeable = true,
                                       .backgroundColor = layout::kWhite,
                                       .menuBarVisible = true};

// The result text: a multi-line label.
constexpr layout::ControlLayout kMessage{.kind = Kind::Label,
                                         .name = "Message",
                                         .left = 20,
                                         .top = 14,
                                         .width = 348,
                                         .height = 52,
                                         .tabIndex = 0,
                                         .fontName = "MS明朝",
                                         .fontSize = 12.0f};

// Sits at 240,71, below the label, which spans 14 to 66 vertically. Its tab index 1 follows the
// label's 0.
constexpr layout::ControlLayout kOKButton{.kind = Kind::PushButton,
                                          .name = "OKButton",
                                          .left = 240,
                                          .top = 71,
                                          .width = 69,
                                          .height = 22,
                                          .tabIndex = 1,
                                          .text = "OK",
                                          .fontName = "System",
                                          .fontSize = 12.0f};

// Creates a control the design way: through the window, constructed, registered under its
// name, fetched back by that name and cast, and only then given its design record.
template <class T>
void CreateControl(MessageWindow& window, std::string_view name, const std::string& record) {
    // The window makes the object from T's class record. It is then constructed as a RectControl,
    // so T must be a RectControl kind for the cast to accept it.
    fw::ObjectRef control = window.New(T::Lookup());
    fw::RuntimeCheckCast<fw::RectControl>(control)->Constructor();
    window.AddControl(name, control);
    // Fetching the control back by name and casting it to T makes the record go to the control the
    // window actually holds under that name.
    fw::SetProperties(*fw::RuntimeCheckCast<T>(window.ControlByName(name)), record);
}

}  // namespace

const fw::ClassRecord& MessageWindow::Lookup() {
    // Registered on the first call only. The member list names the two controls and the handler,
    // with the creation half marked Hidden.
    static const fw::ClassRecord& record = fw::RegisterClass({
        .name = std::string(kClassName),
        .super = &fw::Window::Lookup(),
        .factory = [] { return std::make_shared<MessageWindow>(); },
        .members = {{"Layout", "", {}},
                    {"CreateControls", "", {}},
                    {"_CreateControls0", "", {{"Hidden", ""}}},
                    {"Message", "", {}},
                    {"OKButton", "", {}},
                    {"OKButton_Action", "sender As PushButton", {}}},
        .events = {"CreateControls", "Layout"},
        .implicitInstance = [] { return fw::ObjectRef(Implicit()); },
    });
    return record;
}

const fw::ClassRecord& MessageWindow::Class() const { return Lookup(); }

void MessageWindow::ctblinit() { Lookup(); }

// Reuses the window registered under kClassName, or makes one from the class record and calls its
// Constructor directly.
std::shared_ptr<MessageWindow> MessageWindow::Implicit() {
    fw::ObjectRef window = fw::GetImplicitWindow(kClassName);
    if (!window) {
        auto made = fw::RuntimeCheckCast<MessageWindow>(fw::RuntimeNewObject(Lookup()));
        made->Constructor();
        window = made;
    }
    return fw::RuntimeCheckCast<MessageWindow>(window);
}

bool MessageWindow::IsEventImplemented(std::string_view event) const {
    return fw::RuntimeIsEventHandled(*this, kClassName, event, true);
}

// Only the window record is applied; this window installs no menu bar.
void MessageWindow::Layout() { fw::SetProperties(*this, WindowRecord()); }

void MessageWindow::CreateControls() { CreateControls0(); }

void MessageWindow::CreateControls0() {
    // The label is created first, then the button, matching their tab indices 0 and 1.
    CreateControl<fw::Label>(*this, kMessage.name, MessageRecord());
    CreateControl<fw::PushButton>(*this, kOKButton.name, OKButtonRecord());
    auto button = OKButton();
    // Wiring needs the button just registered. If it is missing, creation stops with
    // NilObjectException.
    if (!button) throw fw::NilObjectException("the result window has no OKButton");
    // The delegate is built from a shared pointer to this window, so the window must already be
    // shared-owned, as the factory and Implicit make it.
    auto self = std::static_pointer_cast<MessageWindow>(shared_from_this());
    fw::RuntimeAddEventHandler(button->Action,
                               fw::RuntimeCreateDelegate(self, &MessageWindow::OKButton_Action));
}

std::shared_ptr<fw::Label> MessageWindow::Message() const {
    return fw::RuntimeCheckCast<fw::Label>(ControlByName("Message"));
}

std::shared_ptr<fw::PushButton> MessageWindow::OKButton() const {
    return fw::RuntimeCheckCast<fw::PushButton>(ControlByName("OKButton"));
}

void MessageWindow::OKButton_Action(const std::shared_ptr<fw::PushButton>&) {
    // Closes the implicit instance, which is this window: the program opens result windows
    // only through Implicit(). A press that arrives once it is closed finds none and does
    // nothing, rather than building a window only to close it.
    if (auto window = fw::GetImplicitWindow(kClassName))
        fw::RuntimeCheckCast<MessageWindow>(window)->Close();
}

const std::string& MessageWindow::WindowRecord() {
    // Encoded on the first call from kWindow and this class's record.
    static const std::string record = layout::EncodeWindow(Lookup(), kWindow);
    return record;
}

// The two controls' records hold the geometry and font runs last first, and the entries
// between them in an order of their own.
const std::string& MessageWindow::MessageRecord() {
    // Entries run as font face, label settings, font style, visibility and text settings, then
    // geometry. LastFirst writes each shared run in reverse; for example, the face run writes
    // FontUnit, FontSize, FontName in that order.
    static const std::string record = [] {
        fw::DesignRecordWriter w(fw::Label::Lookup());
        layout::FontFace(w, kMessage, Order::LastFirst);
        w.Integer("TextAlignment", 0)
            .String("Tooltip", "")
            .Boolean("AllowAutoDeactivate", true)
            .String("InitialParent", kMessage.initialParent)
            .String("DataField", "")
            .String("DataSource", "");
        layout::FontStyle(w, kMessage, Order::LastFirst);
        w.Boolean("Visible", kMessage.visible)
            .String("Text", kMessage.text)
            .Boolean("Transparent", false)
            .Color("TextColor", layout::kBlack)
            .Boolean("Selectable", false)
            .Boolean("Multiline", true)
            .Boolean("Enabled", true);
        // Geometry in reverse puts TabStop first and Name last.
        layout::Geometry(w, kMessage, Order::LastFirst);
        return w.Bytes();
    }();
    return record;
}

const std::string& MessageWindow::OKButtonRecord() {
    static const std::string record = [] {
        // Same pattern as the label: face, button settings, style, state and caption, then
        // geometry, with each shared run reversed.
        fw::DesignRecordWriter w(fw::PushButton::Lookup());
        layout::FontFace(w, kOKButton, Order::LastFirst);
        w.String("Tooltip", "")
            .Integer("MacButtonStyle", 0)
            .Boolean("AllowAutoDeactivate", true)
            .String("InitialParent", kOKButton.initialParent);
        layout::FontStyle(w, kOKButton, Order::LastFirst);
        w.Boolean("Visible", kOKButton.visible)
            .Boolean("Transparent", true)
            .Boolean("Enabled", true)
            .Boolean("Default", true)
            .String("Caption", kOKButton.text)
            .Boolean("Cancel", false);
        layout::Geometry(w, kOKButton, Order::LastFirst);
        return w.Bytes();
    }();
    return record;
}

}  // namespace game
