// A top-level window: its life from Constructor() to Close(), its values, the controls it
// holds, and its class record.
#include "fw/Window.h"

#include <QWidget>

#include <algorithm>
#include <utility>

#include "PropertyTables.h"
#include "TextUtil.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "fw/Control.h"
#include "fw/Runtime.h"
#include "fw/Thread.h"
#include "qt/Native.h"

namespace fw {

Window::Window() = default;

// controls_ is cleared while native_ is still alive. Detach runs before the native window is
// destroyed.
Window::~Window() {
    // Controls first: their widgets are children of the native window.
    controls_.clear();
    if (native_) native_->Detach();
    native_.reset();
}

// Must run once, on the UI thread, on an object owned by a shared_ptr, because shared_from_this is
// used below. A second call throws.
void Window::Constructor() {
    RequireUIThread();
    if (native_) throw RuntimeException("the window " + Class().Name() + " is already constructed");
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    native_ = std::make_unique<detail::WindowWidget>(this);
    open_ = true;
    // The window is held open and registered under its class name before Layout runs, so code in
    // the design and Open events can already find it.
    detail::HoldOpenWindow(self);
    detail::SetImplicitIfNone(Class().Name(), self);
    try {
        constructing_ = true;
        // The design record sets the window's values one by one; the native window takes
        // them all at once when the controls are there.
        deferSync_ = true;
        Layout();
        CreateControls();
        deferSync_ = false;
        SyncNative();
        SyncTabOrder();
        // The loop runs over a copy, so an Open handler that adds controls cannot disturb it.
        // Controls get their Open events before the window's own.
        for (const Entry& e : std::vector<Entry>(controls_))
            if (auto control = std::dynamic_pointer_cast<Control>(e.control))
                control->Open.Raise(control);
        Event_Open();
        constructing_ = false;
        // A window may have closed itself in one of its Open events.
        if (visible_ && open_) Show();
    } catch (...) {
        // On any exception the flags are reset and the window is closed before the error is
        // rethrown, so a failed Constructor leaves no open window.
        constructing_ = deferSync_ = false;
        Close();
        throw;
    }
}

// Only an open window can be shown. Placement applies only when it is not yet visible, and raising
// and activating happen every time.
void Window::Show() {
    RequireUIThread();
    if (!native_ || !open_) throw NilObjectException("the window is not open");
    visible_ = true;
    if (!native_->isVisible()) detail::ShowPlaced(*this, *native_);
    native_->raise();
    native_->activateWindow();
}

// Calling it again once closed does nothing. Detach comes before close, and the registry releases
// the window last.
void Window::Close() {
    RequireUIThread();
    if (!open_) return;
    open_ = false;
    if (native_) {
        native_->Detach();
        native_->close();
    }
    detail::ReleaseClosedWindow(*this);
}

void Window::ClosedByUser() { Close(); }

namespace {
// Sizes are kept within 0 to 32000, so -5 becomes 0 and 40000 becomes 32000.
std::int64_t ClampSize(std::int64_t v) { return std::clamp<std::int64_t>(v, 0, 32000); }
}  // namespace

// Every property setter stores its value here. The native window is re-synced at once, except
// during Constructor, where one SyncNative runs at the end.
template <class T, class V>
void Window::Store(T& field, V&& value) {
    RequireUIThread();
    field = std::forward<V>(value);
    if (!deferSync_) SyncNative();
}

void Window::SetWidth(std::int64_t v) { Store(width_, ClampSize(v)); }
void Window::SetHeight(std::int64_t v) { Store(height_, ClampSize(v)); }
void Window::SetMinimumWidth(std::int64_t v) { Store(minWidth_, ClampSize(v)); }
void Window::SetMinimumHeight(std::int64_t v) { Store(minHeight_, ClampSize(v)); }
void Window::SetMaximumWidth(std::int64_t v) { Store(maxWidth_, ClampSize(v)); }
void Window::SetMaximumHeight(std::int64_t v) { Store(maxHeight_, ClampSize(v)); }
void Window::SetTitle(const std::string& v) { Store(title_, v); }
void Window::SetResizeable(bool v) { Store(resizeable_, v); }
void Window::SetHasCloseButton(bool v) { Store(hasClose_, v); }
void Window::SetHasMaximizeButton(bool v) { Store(hasMaximize_, v); }
void Window::SetHasMinimizeButton(bool v) { Store(hasMinimize_, v); }
void Window::SetHasBackgroundColor(bool v) { Store(hasBackground_, v); }
void Window::SetBackgroundColor(fw::Color v) { Store(background_, v); }
void Window::SetMenuBarVisible(bool v) { Store(menuBarVisible_, v); }
void Window::SetType(std::int64_t v) { Store(type_, v); }
void Window::SetDefaultLocation(std::int64_t v) { Store(defaultLocation_, v); }
void Window::SetMenuBar(std::shared_ptr<fw::MenuBar> v) { Store(menuBar_, std::move(v)); }

// Before the window is open, or while it is being constructed, only the flag is kept. Constructor
// shows the window at its end if the flag is still set.
void Window::SetVisible(bool visible) {
    RequireUIThread();
    visible_ = visible;
    if (!native_ || !open_ || constructing_) return;
    if (visible)
        Show();
    else
        native_->hide();
}

// Measured from the native widget's own origin, while Top uses its content area. Without a native
// window both give 0.
std::int64_t Window::Left() const {
    RequireUIThread();
    return native_ ? native_->mapToGlobal(QPoint(0, 0)).x() : 0;
}
std::int64_t Window::Top() const {
    RequireUIThread();
    return native_ ? native_->Content()->mapToGlobal(QPoint(0, 0)).y() : 0;
}

// Entries are appended, so names may repeat and lookups find the first match. A pane child that
// already has a window keeps it.
void Window::AddControl(std::string_view name, const ObjectRef& control) {
    RequireUIThread();
    if (!control) throw NilObjectException("no control to add under the name " + std::string(name));
    controls_.push_back({std::string(name), control});
    if (auto c = std::dynamic_pointer_cast<Control>(control)) c->SetName(std::string(name));
    if (auto pane = std::dynamic_pointer_cast<PaneChild>(control); pane && !pane->Window())
        pane->SetWindow(std::static_pointer_cast<Window>(shared_from_this()));
}

// Matches names ignoring case and returns the first entry added. It returns null when none
// matches.
ObjectRef Window::ControlByName(std::string_view name) const {
    RequireUIThread();
    for (const Entry& e : controls_)
        if (detail::EqualsIgnoringCase(e.name, name)) return e.control;
    return nullptr;
}

// Only pane children carry an index. Entries of that name that are not pane children are skipped.
ObjectRef Window::ControlByNameIndex(std::string_view name, std::int64_t index) const {
    RequireUIThread();
    for (const Entry& e : controls_) {
        if (!detail::EqualsIgnoringCase(e.name, name)) continue;
        auto pane = std::dynamic_pointer_cast<PaneChild>(e.control);
        if (pane && pane->Index() == index) return e.control;
    }
    return nullptr;
}

// The new object is tied to this window but not added to controls_. AddControl does that.
ObjectRef Window::New(const ClassRecord& record) {
    RequireUIThread();
    ObjectRef object = RuntimeNewObject(record);
    if (auto pane = std::dynamic_pointer_cast<PaneChild>(object))
        pane->SetWindow(std::static_pointer_cast<Window>(shared_from_this()));
    return object;
}

std::vector<ObjectRef> Window::Controls() const {
    std::vector<ObjectRef> out;
    for (const Entry& e : controls_) out.push_back(e.control);
    return out;
}

// Matches by object identity, not name, and gives an empty string if the control is not held.
std::string Window::NameOf(const Object& control) const {
    for (const Entry& e : controls_)
        if (e.control.get() == &control) return e.name;
    return {};
}

// The first call builds and registers the record, and later calls return the same one. Stored
// entries only keep values, while bound entries go through the setters above and so through Store.
const ClassRecord& Window::Lookup() {
    using W = Window;
    using detail::StoredBool;
    static const ClassRecord& record =
        RegisterClass({
            .name = "Window",
            .super = &Object::Lookup(),
            .factory = [] { return std::make_shared<Window>(); },
            // The inherited part of every window class's method table, in the framework's order.
            .members = {{"Close", "", {}},
                        {"Constructor", "", {}},
                        {"FocusNext", "", {}},
                        {"FocusPrevious", "", {}},
                        {"Hide", "", {}},
                        {"Maximize", "", {}},
                        {"Minimize", "", {}},
                        {"Refresh", "", {}},
                        {"Restore", "", {}},
                        {"Show", "", {}},
                        {"ShowModal", "", {}},
                        {"_AddControl", "", {}},
                        {"_ControlByName", "", {}},
                        {"_ControlByNameIndex", "", {}},
                        {"__New", "", {}}},
            .properties =
                {
                    BoundProperty<W>("Width", PropertyType::Integer, &W::Width, &W::SetWidth),
                    BoundProperty<W>("Height", PropertyType::Integer, &W::Height, &W::SetHeight),
                    BoundProperty<W>("MinimumWidth", PropertyType::Integer, &W::MinimumWidth,
                                     &W::SetMinimumWidth),
                    BoundProperty<W>("MinimumHeight", PropertyType::Integer, &W::MinimumHeight,
                                     &W::SetMinimumHeight),
                    BoundProperty<W>("MaximumWidth", PropertyType::Integer, &W::MaximumWidth,
                                     &W::SetMaximumWidth),
                    BoundProperty<W>("MaximumHeight", PropertyType::Integer, &W::MaximumHeight,
                                     &W::SetMaximumHeight),
                    BoundProperty<W>("Type", PropertyType::Integer, &W::Type, &W::SetType),
                    BoundProperty<W>("Title", PropertyType::String, &W::Title, &W::SetTitle),
                    BoundProperty<W>("HasCloseButton", PropertyType::Boolean, &W::HasCloseButton,
                                     &W::SetHasCloseButton),
                    BoundProperty<W>("HasMaximizeButton", PropertyType::Boolean,
                                     &W::HasMaximizeButton, &W::SetHasMaximizeButton),
                    BoundProperty<W>("HasMinimizeButton", PropertyType::Boolean,
                                     &W::HasMinimizeButton, &W::SetHasMinimizeButton),
                    StoredBool("HasFullScreenButton"),
                    BoundProperty<W>("Resizeable", PropertyType::Boolean, &W::Resizeable,
                                     &W::SetResizeable),
                    StoredBool("Composite"),
                    detail::StoredInt("MacProcId"),
                    StoredBool("FullScreen"),
                    BoundProperty<W>("DefaultLocation", PropertyType::Integer, &W::DefaultLocation,
                                     &W::SetDefaultLocation),
                    BoundProperty<W>("Visible", PropertyType::Boolean, &W::Visible, &W::SetVisible),
                    BoundProperty<W>("HasBackgroundColor", PropertyType::Boolean,
                                     &W::HasBackgroundColor, &W::SetHasBackgroundColor),
                    BoundProperty<W>(
                        "BackgroundColor", PropertyType::Color, &W::BackgroundColor,
                        &W::SetBackgroundColor),
                    BoundProperty<W>("MenuBarVisible", PropertyType::Boolean, &W::MenuBarVisible,
                                     &W::SetMenuBarVisible),
                    StoredBool("LiveResize"),
                },
        });
    return record;
}
const ClassRecord& Window::Class() const { return Lookup(); }

}  // namespace fw
