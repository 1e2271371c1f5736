/*
 * Implements the control base classes in three parts. Control keeps its name, its index and a weak
 * link to its window. RectControl stores geometry and flags and mirrors them into a Qt widget once
 * Constructor() has made it; before that, setters only store. Constructor() places the widget
 * under the enclosing control's widget, or else under the window's content area, then SyncWidget
 * pushes the whole stored state. InitialParent turns a name on the window into parent_. Geometry
 * stays in window coordinates and becomes an offset from the parent only when handed to Qt.
 * FontStyled stores font settings and calls FontChanged after each one.
 */
#include "fw/Control.h"

#include <QFont>

#include <algorithm>
#include <charconv>

#include "PropertyTables.h"
#include "fw/Font.h"
#include "fw/Thread.h"
#include "fw/Window.h"
#include "qt/Native.h"

namespace fw {

using detail::StoredBool;
using detail::StoredInt;

Control::Control() = default;
Control::~Control() = default;

void Control::SetWindow(const std::shared_ptr<fw::Window>& window) {
    RequireUIThread();
    // Held weakly, so a control does not keep its window alive; Window() gives nothing once the
    // window is gone.
    window_ = window;
}

std::shared_ptr<Window> Control::Window() const {
    RequireUIThread();
    return window_.lock();
}

void Control::SetIndex(std::int64_t index) {
    RequireUIThread();
    index_ = index;
}

void Control::SetName(const std::string& name) {
    RequireUIThread();
    name_ = name;
}

// The function-local static registers the table on the first call only. Name and Index are bound
// to the accessors, so a record read through this table goes through SetName and SetIndex.
const ClassRecord& Control::Lookup() {
    static const ClassRecord& record = RegisterClass({
        .name = "Control",
        .super = &Object::Lookup(),
        .members = {{"Close", "", {}}, {"Window", "", {}}},
        .properties = {BoundProperty<Control>("Name", PropertyType::String, &Control::Name,
                                              &Control::SetName),
                       BoundProperty<Control>("Index", PropertyType::Integer, &Control::Index,
                                              &Control::SetIndex)},
        .interfaces = {"_PaneChild"},
    });
    return record;
}
const ClassRecord& Control::Class() const { return Lookup(); }

// native_ always exists; only its widget is empty until Constructor(), and that is what
// IsConstructed tests.
RectControl::RectControl() : native_(std::make_unique<detail::NativeWidget>()) {}
RectControl::~RectControl() = default;

void RectControl::Constructor() {
    RequireUIThread();
    // A second call raises rather than replacing the widget that is already there.
    if (IsConstructed()) throw RuntimeException(Class().Name() + " is already constructed");
    auto window = Window();
    QWidget* content = window ? detail::ContentOf(*window) : nullptr;
    if (!content) throw NilObjectException(Class().Name() + " has no open window to be placed on");
    // SetInitialParent without a window stores only the name, so that name is resolved here and
    // may raise.
    if (!initialParent_.empty() && !Parent()) SetInitialParent(initialParent_);
    auto parent = Parent();
    // An enclosing control that has no widget yet is passed over, and the widget goes on the
    // content area.
    QWidget* parentWidget = parent && parent->NativeHandle() ? parent->NativeHandle() : content;
    native_->widget.reset(CreateWidget(parentWidget));
    SyncWidget();
}

bool RectControl::IsConstructed() const { return native_->widget != nullptr; }

QWidget* RectControl::NativeHandle() const { return native_->widget.get(); }

void RectControl::SyncGeometry() {
    QWidget* w = NativeHandle();
    if (!w) return;
    // Every value lies within kMaxCoordinate, so the offset from a parent fits an int.
    std::int64_t x = left_, y = top_;
    // Example: a child at Left 150 inside a parent at Left 100 gets x = 50 from its parent's
    // widget.
    if (auto parent = Parent()) {
        x -= parent->Left();
        y -= parent->Top();
    }
    // Each stored value lies within -32000..32000, so even a difference of 64000 fits the int
    // casts.
    w->setGeometry(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width_),
                   static_cast<int>(height_));
}

// Subclasses call this after pushing their own state; it does nothing before construction.
void RectControl::SyncWidget() {
    QWidget* w = NativeHandle();
    if (!w) return;
    SyncGeometry();
    w->setEnabled(enabled_);
    w->setToolTip(detail::ToQt(tooltip_));
    w->setVisible(visible_);
}

void RectControl::Reparent() {
    QWidget* w = NativeHandle();
    if (!w) return;
    auto window = Window();
    auto parent = Parent();
    QWidget* target = parent && parent->NativeHandle()
                          ? parent->NativeHandle()
                          : (window ? detail::ContentOf(*window) : nullptr);
    // Already under the right widget, or nowhere to go: only the offset is refreshed.
    if (!target || w->parentWidget() == target) {
        SyncGeometry();  // window coordinates stay; the offset from the parent may not
        return;
    }
    w->setParent(target);  // hides the widget, so everything is pushed again
    SyncWidget();
}

// Returns the widget, or null before construction, so each setter touches Qt only when a widget
// exists.
template <class T>
QWidget* RectControl::Store(T& field, const T& value) {
    RequireUIThread();
    field = value;
    return NativeHandle();
}

// A hostile record may give any Integer: geometry is clamped as it is stored.
void RectControl::StoreCoordinate(std::int64_t& field, std::int64_t value, std::int64_t low) {
    // Example: SetWidth(-5) stores 0, and SetLeft(40000) stores 32000.
    Store(field, std::clamp(value, low, kMaxCoordinate));
    SyncGeometry();
}

void RectControl::SetLeft(std::int64_t value) { StoreCoordinate(left_, value, -kMaxCoordinate); }
void RectControl::SetTop(std::int64_t value) { StoreCoordinate(top_, value, -kMaxCoordinate); }
void RectControl::SetWidth(std::int64_t value) { StoreCoordinate(width_, value, 0); }
void RectControl::SetHeight(std::int64_t value) { StoreCoordinate(height_, value, 0); }

void RectControl::SetVisible(bool value) {
    if (QWidget* w = Store(visible_, value)) w->setVisible(value);
}
void RectControl::SetEnabled(bool value) {
    if (QWidget* w = Store(enabled_, value)) w->setEnabled(value);
}
// Transparent and TabIndex are only stored; nothing here hands them to the widget.
void RectControl::SetTransparent(bool value) { Store(transparent_, value); }
void RectControl::SetTabIndex(std::int64_t value) { Store(tabIndex_, value); }
void RectControl::SetTooltip(const std::string& value) {
    if (QWidget* w = Store(tooltip_, value)) w->setToolTip(detail::ToQt(value));
}

void RectControl::SetInitialParent(const std::string& parent) {
    RequireUIThread();
    auto window = Window();
    // An empty name, or no window to search, clears the parent; Reparent then moves a constructed
    // widget back to the content area.
    if (parent.empty() || !window) {
        initialParent_ = parent;
        parent_.reset();
        Reparent();
        return;
    }
    // A name that finds no control raises and leaves the control where it was.
    // "Name$index" names a member of a control set; a plain name a single control.
    std::string_view name = parent;
    ObjectRef found;
    // The last '$' splits the name: "Box$2" looks up member 2 of set "Box", while "Box$" and
    // "Box$2x" raise.
    if (auto dollar = name.rfind('$'); dollar != std::string_view::npos) {
        std::int64_t index = 0;
        const char* first = name.data() + dollar + 1;
        const char* last = name.data() + name.size();
        auto [end, error] = std::from_chars(first, last, index);
        if (error != std::errc() || end != last || first == last)
            throw InvalidArgumentException("InitialParent \"" + parent + "\" has no valid index");
        found = window->ControlByNameIndex(name.substr(0, dollar), index);
    } else {
        found = window->ControlByName(name);
    }
    // A found object that is not a RectControl counts as not found, and so does the control
    // itself.
    auto enclosing = std::dynamic_pointer_cast<RectControl>(found);
    if (!enclosing || enclosing.get() == this)
        throw NilObjectException("InitialParent \"" + parent + "\" names no control on the window");
    // Controls enclosing each other would make a cycle of native widgets.
    for (auto outer = enclosing->Parent(); outer; outer = outer->Parent())
        if (outer.get() == this)
            throw InvalidArgumentException("InitialParent \"" + parent +
                                           "\" lies inside the control it would enclose");
    // State changes only after every check has passed, so a throw leaves the old parent in place.
    initialParent_ = parent;
    parent_ = enclosing;
    Reparent();
}

void RectControl::Invalidate() {
    RequireUIThread();
    // update() schedules a repaint; before construction nothing happens.
    if (auto* w = NativeHandle()) w->update();
}

// The Lock flags, TabPanelIndex, TabStop and AllowAutoDeactivate go through StoredBool and
// StoredInt rather than RectControl accessors; TabStop and AllowAutoDeactivate are given true.
const ClassRecord& RectControl::Lookup() {
    using R = RectControl;
    static const ClassRecord& record = RegisterClass({
        .name = "RectControl",
        .super = &Control::Lookup(),
        .members = {{"Constructor", "", {}},
                    {"Invalidate", "", {}},
                    {"Refresh", "", {}},
                    {"SetFocus", "", {}}},
        .properties =
            {
                BoundProperty<R>("Left", PropertyType::Integer, &R::Left, &R::SetLeft),
                BoundProperty<R>("Top", PropertyType::Integer, &R::Top, &R::SetTop),
                BoundProperty<R>("Width", PropertyType::Integer, &R::Width, &R::SetWidth),
                BoundProperty<R>("Height", PropertyType::Integer, &R::Height, &R::SetHeight),
                BoundProperty<R>("Visible", PropertyType::Boolean, &R::Visible, &R::SetVisible),
                BoundProperty<R>("Enabled", PropertyType::Boolean, &R::Enabled, &R::SetEnabled),
                BoundProperty<R>("Transparent", PropertyType::Boolean, &R::Transparent,
                                 &R::SetTransparent),
                BoundProperty<R>("TabIndex", PropertyType::Integer, &R::TabIndex, &R::SetTabIndex),
                BoundProperty<R>("Tooltip", PropertyType::String, &R::Tooltip, &R::SetTooltip),
                BoundProperty<R>("InitialParent", PropertyType::String, &R::InitialParent,
                                 &R::SetInitialParent),
                StoredBool("LockLeft"),
                StoredBool("LockTop"),
                StoredBool("LockRight"),
                StoredBool("LockBottom"),
                StoredInt("TabPanelIndex"),
                StoredBool("TabStop", true),
                StoredBool("AllowAutoDeactivate", true),
            },
    });
    return record;
}
const ClassRecord& RectControl::Class() const { return Lookup(); }

// Each font setter stores its value and then calls FontChanged, even when the value is unchanged.
void FontStyled::SetFontName(const std::string& name) {
    RequireUIThread();
    fontName_ = name;
    FontChanged();
}
void FontStyled::SetFontSize(float size) {
    RequireUIThread();
    fontSize_ = size;
    FontChanged();
}
void FontStyled::SetFontUnit(std::uint8_t unit) {
    RequireUIThread();
    fontUnit_ = unit;
    FontChanged();
}
void FontStyled::SetBold(bool bold) {
    RequireUIThread();
    bold_ = bold;
    FontChanged();
}
void FontStyled::SetItalic(bool italic) {
    RequireUIThread();
    italic_ = italic;
    FontChanged();
}
void FontStyled::SetUnderline(bool underline) {
    RequireUIThread();
    underline_ = underline;
    FontChanged();
}

void FontStyled::ApplyFont(QWidget* widget) const {
    if (!widget) return;
    // Only the family used for drawing is mapped; fontName_ keeps the stored bytes.
    QFont font(detail::ToQt(RenderFamilyFor(fontName_)));
    // The default unit (0) counts in pixels, the unit the window layouts were drawn for, so a
    // caption fits the label made for it at any screen density. Size 0 keeps the face's default.
    if (fontSize_ > 0.0f && fontSize_ < 1000.0f)
        font.setPixelSize(static_cast<int>(fontSize_ + 0.5f));
    font.setBold(bold_);
    font.setItalic(italic_);
    font.setUnderline(underline_);
    widget->setFont(font);
}

}  // namespace fw
