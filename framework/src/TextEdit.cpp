/*
 * Provides text controls on Qt widgets. TextEdit keeps the text and edit settings in fields, so
 * they hold before any widget exists. Each setter stores the value and, when a native widget
 * exists, pushes it through the subclass's SyncEditState or SetWidgetText. SyncWidget replays all
 * of it when a widget is created. TextField wraps a one-line QLineEdit and TextArea a
 * QPlainTextEdit, and each copies only the user's own edits back into text_. Each class registers
 * a class record whose bound properties route design-record values to the setters here.
 */
#include "fw/TextEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "PropertyTables.h"
#include "fw/Thread.h"
#include "qt/Native.h"

namespace fw {

namespace {

// For example 2 gives centred, 3 right, and any other value left.
Qt::Alignment HorizontalAlignment(std::int64_t alignment) {
    return alignment == 2 ? Qt::AlignHCenter : alignment == 3 ? Qt::AlignRight : Qt::AlignLeft;
}

// Only the red, green and blue parts reach the palette, and QPalette::Text and Base are the only
// roles changed.
void SetColors(QWidget* w, fw::Color text, fw::Color background) {
    const QColor textColor(text.Red(), text.Green(), text.Blue());
    const QColor baseColor(background.Red(), background.Green(), background.Blue());
    QPalette palette = w->palette();
    // Setting a palette restyles the widget: skip it when nothing changes.
    if (palette.color(QPalette::Text) == textColor && palette.color(QPalette::Base) == baseColor)
        return;
    palette.setColor(QPalette::Text, textColor);
    palette.setColor(QPalette::Base, baseColor);
    w->setPalette(palette);
}

// A line edit passes Tab on to the focus chain; this one types it when its field allows tabs.
class FieldWidget : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool takesTabs = false;

protected:
    // Returning false keeps Tab from moving focus, so keyPressEvent below receives it.
    bool focusNextPrevChild(bool next) override {
        return TakesTab() ? false : QLineEdit::focusNextPrevChild(next);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Only a bare Tab, or Tab from the keypad, is typed. Shift+Tab and other combinations
        // still go to QLineEdit.
        if (TakesTab() && event->key() == Qt::Key_Tab &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            insert(QStringLiteral("\t"));
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    // A read-only field cannot take a typed tab, so Tab moves focus as usual.
    bool TakesTab() const { return takesTabs && !isReadOnly(); }
};

// A plain-text edit takes every Return; a text area that is not multi-line leaves it to the
// window, whose default button answers it.
class AreaWidget : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    bool multiLine = true;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Ignoring the event passes it to the parent widgets, where the window's default button
        // can take it.
        if (!multiLine && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

}  // namespace

TextEdit::TextEdit() = default;

std::string TextEdit::Text() const {
    RequireUIThread();
    return text_;
}

// text_ is the source of truth. The widget is updated only if it already exists, otherwise
// SyncWidget copies text_ when it is made.
void TextEdit::SetText(const std::string& text) {
    RequireUIThread();
    text_ = text;
    if (NativeHandle()) SetWidgetText(text);
}

// Runs when a native widget is created. The font and text go in before the edit state, and the
// base class syncs last.
void TextEdit::SyncWidget() {
    ApplyFont(NativeHandle());
    SetWidgetText(text_);
    SyncEditState();
    RectControl::SyncWidget();
}

void TextEdit::FontChanged() { ApplyFont(NativeHandle()); }

// Every edit setting goes through here: it stores the value and, only when a widget exists,
// re-applies all edit state at once.
template <class T>
void TextEdit::StoreEditState(T& field, const T& value) {
    RequireUIThread();
    field = value;
    if (NativeHandle()) SyncEditState();
}

void TextEdit::SetReadOnly(bool value) { StoreEditState(readOnly_, value); }
void TextEdit::SetHasBorder(bool value) { StoreEditState(hasBorder_, value); }
void TextEdit::SetTextColor(fw::Color value) { StoreEditState(textColor_, value); }
void TextEdit::SetBackgroundColor(fw::Color value) { StoreEditState(background_, value); }
void TextEdit::SetTextAlignment(std::int64_t value) { StoreEditState(alignment_, value); }
void TextEdit::SetMaximumCharactersAllowed(std::int64_t value) { StoreEditState(maxChars_, value); }
void TextEdit::SetAllowTabs(bool value) { StoreEditState(allowTabs_, value); }

namespace {

// A template so the bound getters and setters resolve against C. Stored entries are only kept as
// values, with no effect on the widget. The font properties are appended after this list.
template <class C>
std::vector<PropertyDesc> TextEditProperties() {
    using detail::StoredBool;
    using detail::StoredText;
    return detail::Join(
        {
            BoundProperty<C>("Text", PropertyType::String, &C::Text, &C::SetText),
            BoundProperty<C>("ReadOnly", PropertyType::Boolean, &C::ReadOnly, &C::SetReadOnly),
            BoundProperty<C>("HasBorder", PropertyType::Boolean, &C::HasBorder, &C::SetHasBorder),
            BoundProperty<C>("TextColor", PropertyType::Color, &C::TextColor, &C::SetTextColor),
            BoundProperty<C>("BackgroundColor", PropertyType::Color, &C::BackgroundColor,
                             &C::SetBackgroundColor),
            BoundProperty<C>("TextAlignment", PropertyType::Integer, &C::TextAlignment,
                             &C::SetTextAlignment),
            BoundProperty<C>("MaximumCharactersAllowed", PropertyType::Integer,
                             &C::MaximumCharactersAllowed, &C::SetMaximumCharactersAllowed),
            StoredText("Format"),
            StoredBool("AllowFocusRing", true),
            BoundProperty<C>("AllowTabs", PropertyType::Boolean, &C::AllowTabs, &C::SetAllowTabs),
            StoredBool("AllowSpellChecking"),
            StoredText("ValidationMask"),
            StoredText("DataSource"),
            StoredText("DataField"),
        },
        detail::FontProperties<C>());
}

}  // namespace

const ClassRecord& TextEdit::Lookup() {
    static const ClassRecord& record = RegisterClass({
        .name = "TextEdit",
        .super = &RectControl::Lookup(),
        .members = {{"Text", "", {}}},
        .properties = TextEditProperties<TextEdit>(),
    });
    return record;
}
const ClassRecord& TextEdit::Class() const { return Lookup(); }

TextField::TextField() = default;

QWidget* TextField::CreateWidget(QWidget* parent) {
    // The widget is the context object, so the connection ends when the widget is destroyed.
    auto* edit = new FieldWidget(parent);
    // Only the user's own edits are copied back; programmatic ones are already in text_.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [this](const QString& t) { text_ = detail::FromQt(t); });
    return edit;
}

void TextField::SetWidgetText(const std::string& text) {
    // A null handle means no widget yet. text_ already holds the value for the later SyncWidget.
    if (auto* edit = static_cast<QLineEdit*>(NativeHandle())) {
        edit->setText(detail::ToQt(text));
        // A narrow field the player is not typing in shows the start of a long text.
        if (!edit->hasFocus()) edit->setCursorPosition(0);
    }
}

// Pushes every stored setting into the widget. It returns early if none exists, so setters may
// call it at any time.
void TextField::SyncEditState() {
    auto* edit = static_cast<FieldWidget*>(NativeHandle());
    if (!edit) return;
    edit->takesTabs = allowTabs_;
    edit->setReadOnly(readOnly_);
    edit->setFrame(hasBorder_);
    edit->setAlignment(HorizontalAlignment(alignment_) | Qt::AlignVCenter);
    edit->setEchoMode(password_ ? QLineEdit::Password : QLineEdit::Normal);
    // A limit of 0 or less, or 32767 and above, becomes 32767. For example 50 stays 50 and 0
    // becomes 32767.
    edit->setMaxLength(maxChars_ > 0 && maxChars_ < 32767 ? static_cast<int>(maxChars_) : 32767);
    SetColors(edit, textColor_, background_);
}

void TextField::SetPassword(bool password) {
    RequireUIThread();
    password_ = password;
    SyncEditState();
}

const ClassRecord& TextField::Lookup() {
    static const ClassRecord& record = RegisterClass({
        .name = "TextField",
        .super = &TextEdit::Lookup(),
        .factory = [] { return std::make_shared<TextField>(); },
        .properties = {BoundProperty<TextField>("Password", PropertyType::Boolean,
                                                &TextField::Password, &TextField::SetPassword),
                       detail::StoredText("Hint")},
    });
    return record;
}
const ClassRecord& TextField::Class() const { return Lookup(); }

TextArea::TextArea() = default;

QWidget* TextArea::CreateWidget(QWidget* parent) {
    // textChanged fires for programmatic changes too, unlike textEdited, hence the blocker in
    // SetWidgetText.
    auto* edit = new AreaWidget(parent);
    // Programmatic changes block the signal, so only the user's edits are copied back.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                     [this, edit] { text_ = detail::FromQt(edit->toPlainText()); });
    return edit;
}

void TextArea::SetWidgetText(const std::string& text) {
    auto* edit = static_cast<QPlainTextEdit*>(NativeHandle());
    if (!edit) return;
    // Blocking signals keeps the textChanged handler from overwriting text_ with the DisplayText
    // form of it.
    const QSignalBlocker quiet(edit);
    edit->setPlainText(detail::DisplayText(text));
}

void TextArea::SyncEditState() {
    auto* edit = static_cast<AreaWidget*>(NativeHandle());
    if (!edit) return;
    edit->multiLine = multiLine_;
    // Tab moves focus unless tabs are allowed, in which case the widget types it.
    edit->setTabChangesFocus(!allowTabs_);
    edit->setReadOnly(readOnly_);
    edit->setFrameShape(hasBorder_ ? QFrame::StyledPanel : QFrame::NoFrame);
    // A text area that is not multi-line does not wrap, and AreaWidget also lets Return go to the
    // window.
    edit->setLineWrapMode(multiLine_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(vScroll_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(hScroll_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    SetColors(edit, textColor_, background_);
}

// SyncEditState returns at once when no widget exists, so these setters work before the control is
// shown.
void TextArea::SetMultiLine(bool multiLine) {
    RequireUIThread();
    multiLine_ = multiLine;
    SyncEditState();
}
void TextArea::SetHasVerticalScrollbar(bool v) {
    RequireUIThread();
    vScroll_ = v;
    SyncEditState();
}
void TextArea::SetHasHorizontalScrollbar(bool v) {
    RequireUIThread();
    hScroll_ = v;
    SyncEditState();
}

const ClassRecord& TextArea::Lookup() {
    using detail::StoredBool;
    static const ClassRecord& record = RegisterClass({
        .name = "TextArea",
        .super = &TextEdit::Lookup(),
        .factory = [] { return std::make_shared<TextArea>(); },
        .properties =
            {
                BoundProperty<TextArea>("MultiLine", PropertyType::Boolean, &TextArea::MultiLine,
                                        &TextArea::SetMultiLine),
                BoundProperty<TextArea>("HasVerticalScrollbar", PropertyType::Boolean,
                                        &TextArea::HasVerticalScrollbar,
                                        &TextArea::SetHasVerticalScrollbar),
                BoundProperty<TextArea>("HasHorizontalScrollbar", PropertyType::Boolean,
                                        &TextArea::HasHorizontalScrollbar,
                                        &TextArea::SetHasHorizontalScrollbar),
                StoredBool("HideSelection", true),
                StoredProperty("LineHeight", PropertyType::Double, 0.0),
                StoredProperty("LineSpacing", PropertyType::Double, 1.0),
                StoredBool("AllowStyledText"),
                detail::StoredInt("UnicodeMode"),
            },
    });
    return record;
}
const ClassRecord& TextArea::Class() const { return Lookup(); }

}  // namespace fw
