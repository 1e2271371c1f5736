/*
 * Writes design records: ordered name/value entries that SetProperties applies to a window or a
 * control. Three shared runs (geometry, font face, font style) can be written in listed or
 * reversed order through Write. One function per control kind then chains placement, its own
 * entries and the font runs in a fixed sequence, and EncodeWindow does the same for a window.
 * Values come from the ControlLayout or WindowLayout passed in; every other entry is a constant
 * that is the same for each control of that kind.
 */
#include "game/RecordEncoders.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace game::layout {

namespace {

using fw::DesignRecordWriter;

// One entry of a shared run: its name and the value the writer records for it.
struct Entry {
    std::string_view name;
    fw::PropertyValue value;
};

// AsListed writes the run front to back. Any other order walks it from the end, so the geometry
// run Name..TabStop comes out TabStop..Name.
void Write(DesignRecordWriter& w, std::initializer_list<Entry> run, Order order) {
    if (order == Order::AsListed)
        for (const Entry& e : run) w.Entry(e.name, e.value);
    else
        for (auto e = std::rbegin(run); e != std::rend(run); ++e) w.Entry(e->name, e->value);
}

// The geometry, then AllowAutoDeactivate, Enabled and Tooltip: how every record of a placed
// control but a separator's begins.
void Placement(DesignRecordWriter& w, const ControlLayout& c) {
    Geometry(w, c);
    w.Boolean("AllowAutoDeactivate", true).Boolean("Enabled", true).String("Tooltip", "");
}

// Face run before style run, both in the order the header gives when none is passed.
void Font(DesignRecordWriter& w, const ControlLayout& c) {
    FontFace(w, c);
    FontStyle(w, c);
}

}  // namespace

// Name, Index, position, size, LockLeft, LockTop and TabIndex come from the layout. The right and
// bottom locks (false), TabPanelIndex 0 and TabStop true are the same for every control.
void Geometry(DesignRecordWriter& w, const ControlLayout& c, Order order) {
    Write(w,
          {{"Name", std::string(c.name)},
           {"Index", c.index},
           {"Left", c.left},
           {"Top", c.top},
           {"Width", c.width},
           {"Height", c.height},
           {"LockLeft", c.lockLeft},
           {"LockTop", c.lockTop},
           {"LockRight", false},
           {"LockBottom", false},
           {"TabIndex", c.tabIndex},
           {"TabPanelIndex", std::int64_t{0}},
           {"TabStop", true}},
          order);
}

// Name and size come from the layout; FontUnit is always 0.
void FontFace(DesignRecordWriter& w, const ControlLayout& c, Order order) {
    Write(w,
          {{"FontName", std::string(c.fontName)},
           {"FontSize", c.fontSize},
           {"FontUnit", std::uint8_t{0}}},
          order);
}

// Only Bold comes from the layout; Italic and Underline are always false.
void FontStyle(DesignRecordWriter& w, const ControlLayout& c, Order order) {
    Write(w, {{"Bold", c.bold}, {"Italic", false}, {"Underline", false}}, order);
}

// Canvases get no text or font entries: placement, then focus, visibility, buffering and parent.
void CanvasEntries(DesignRecordWriter& w, const ControlLayout& c) {
    Placement(w, c);
    w.Boolean("AllowFocusRing", true)
        .Boolean("Visible", c.visible)
        .Boolean("AllowFocus", false)
        .Boolean("AllowTabs", false)
        .Boolean("Transparent", true)
        .Boolean("DoubleBuffer", false)
        .Boolean("Transparent", true)
        .String("InitialParent", c.initialParent);
}

// Placement, label settings, the font runs, then data binding and parent. Multiline is false here;
// the result window's multi-line message builds its own record instead.
void LabelEntries(DesignRecordWriter& w, const ControlLayout& c) {
    Placement(w, c);
    w.Boolean("Multiline", false)
        .Boolean("Selectable", false)
        .Integer("TextAlignment", 0)
        .Color("TextColor", kBlack)
        .Boolean("Transparent", false)
        .String("Text", c.text)
        .Boolean("Visible", c.visible);
    Font(w, c);
    w.String("DataSource", "").String("DataField", "").String("InitialParent", c.initialParent);
}

// Caption comes from the layout's text. Default is true and Cancel false for each button written
// here.
void PushButtonEntries(DesignRecordWriter& w, const ControlLayout& c) {
    Placement(w, c);
    w.Integer("MacButtonStyle", 0)
        .Boolean("Cancel", false)
        .String("Caption", c.text)
        .Boolean("Default", true)
        .Boolean("Transparent", true)
        .Boolean("Visible", c.visible);
    Font(w, c);
    w.String("InitialParent", c.initialParent);
}

// Placement, appearance, font runs, then hint, text, input limits and data binding.
// MaximumCharactersAllowed 0 and an empty ValidationMask are written for every field.
void TextFieldEntries(DesignRecordWriter& w, const ControlLayout& c) {
    Placement(w, c);
    w.Color("BackgroundColor", kWhite)
        .Boolean("HasBorder", true)
        .String("Format", "")
        .Boolean("Password", false)
        .Color("TextColor", kBlack)
        .Boolean("Transparent", true)
        .Boolean("AllowFocusRing", true)
        .Boolean("Visible", c.visible);
    Font(w, c);
    w.String("Hint", "")
        .String("Text", c.text)
        .Boolean("AllowTabs", false)
        .Integer("TextAlignment", 0)
        .Boolean("AllowSpellChecking", false)
        .Integer("MaximumCharactersAllowed", 0)
        .String("ValidationMask", "")
        .Boolean("ReadOnly", false)
        .String("DataSource", "")
        .String("DataField", "")
        .String("InitialParent", c.initialParent);
}

// Unlike TextFieldEntries, the vertical scrollbar and styled text come from the layout, and spell
// checking is on.
void TextAreaEntries(DesignRecordWriter& w, const ControlLayout& c) {
    Placement(w, c);
    w.Color("BackgroundColor", kWhite)
        .Boolean("HasBorder", true)
        .String("Format", "")
        .Boolean("HideSelection", true)
        .Double("LineHeight", 0.0)
        .Double("LineSpacing", 1.0)
        .Boolean("Multiline", true)
        .Boolean("HasHorizontalScrollbar", false)
        .Boolean("HasVerticalScrollbar", c.hasVerticalScrollbar)
        .Boolean("AllowStyledText", c.allowStyledText)
        .Color("TextColor", kBlack)
        .Boolean("Transparent", true)
        .Boolean("AllowFocusRing", true)
        .Boolean("Visible", c.visible);
    Font(w, c);
    w.String("Text", c.text)
        .Boolean("AllowTabs", false)
        .Integer("TextAlignment", 0)
        .Boolean("AllowSpellChecking", true)
        .Integer("MaximumCharactersAllowed", 0)
        .String("ValidationMask", "")
        .Boolean("ReadOnly", false)
        .Integer("UnicodeMode", 0)
        .String("DataSource", "")
        .String("DataField", "")
        .String("InitialParent", c.initialParent);
}

// The layout's text goes into InitialValue. The list has one column, no header, and its vertical
// scrollbar is always on.
void ListboxEntries(DesignRecordWriter& w, const ControlLayout& c) {
    Placement(w, c);
    w.Integer("_ScrollOffset", 0)
        .Integer("_ScrollWidth", -1)
        .Boolean("HasBorder", true)
        .Integer("ColumnCount", 1)
        .String("ColumnWidths", "")
        .Integer("DefaultRowHeight", -1)
        .Integer("GridLinesHorizontalStyle", 0)
        .Integer("GridLinesVerticalStyle", 0)
        .Boolean("HasHeader", false)
        .Integer("HeadingIndex", -1)
        .String("InitialValue", c.text)
        .Boolean("HasHorizontalScrollbar", false)
        .Boolean("HasVerticalScrollbar", true)
        .Boolean("DropIndicatorVisible", false)
        .Boolean("Transparent", true)
        .Boolean("AllowFocusRing", true)
        .Boolean("Visible", c.visible);
    Font(w, c);
    w.Boolean("AllowAutoHideScrollbars", true)
        .Boolean("AllowResizableColumns", false)
        .Boolean("AllowRowDragging", false)
        .Boolean("AllowRowReordering", false)
        .Boolean("AllowExpandableRows", false)
        .Boolean("RequiresSelection", false)
        .Integer("RowSelectionType", 0)
        .String("DataSource", "")
        .String("DataField", "")
        .String("InitialParent", c.initialParent);
}

// A separator's record opens with these two and keeps TabPanelIndex before TabIndex.
void SeparatorEntries(DesignRecordWriter& w, const ControlLayout& c) {
    // Separators skip Placement. Their locks are written false whatever the layout holds, and they
    // carry no font entries.
    w.Boolean("AllowAutoDeactivate", true)
        .Boolean("Transparent", true)
        .String("Name", c.name)
        .Integer("Index", c.index)
        .Integer("Left", c.left)
        .Integer("Top", c.top)
        .Integer("Width", c.width)
        .Integer("Height", c.height)
        .Boolean("LockLeft", false)
        .Boolean("LockTop", false)
        .Boolean("LockRight", false)
        .Boolean("LockBottom", false)
        .Integer("TabPanelIndex", 0)
        .Integer("TabIndex", c.tabIndex)
        .Boolean("TabStop", true)
        .Boolean("Enabled", true)
        .String("Tooltip", "")
        .Boolean("Visible", c.visible)
        .String("InitialParent", c.initialParent);
}

// Repeating, every 1000 ms; a timer has no name, place or tab entry of its own.
void TimerEntries(DesignRecordWriter& w, const ControlLayout&) {
    w.Integer("RunMode", 2).Integer("Period", 1000);
}

// Size, title, buttons, resizing, background and menu bar visibility come from the layout. Minimum
// 64 and maximum 32000 in each direction, Type 0 and Visible true are fixed. The writer is built
// on the window's class record, and its bytes are returned directly.
std::string EncodeWindow(const fw::ClassRecord& windowClass, const WindowLayout& window) {
    return DesignRecordWriter(windowClass)
        .Integer("Width", window.width)
        .Integer("Height", window.height)
        .Integer("MinimumWidth", 64)
        .Integer("MinimumHeight", 64)
        .Integer("MaximumWidth", 32000)
        .Integer("MaximumHeight", 32000)
        .Integer("Type", 0)
        .String("Title", window.title)
        .Boolean("HasCloseButton", true)
        .Boolean("HasMaximizeButton", window.hasMaximizeButton)
        .Boolean("HasMinimizeButton", window.hasMinimizeButton)
        .Boolean("HasFullScreenButton", false)
        .Boolean("Resizeable", window.resizeable)
        .Boolean("Composite", false)
        .Integer("MacProcID", 0)
        .Boolean("FullScreen", false)
        .Integer("DefaultLocation", 0)
        .Boolean("Visible", true)
        .Boolean("HasBackgroundColor", window.hasBackgroundColor)
        .Color("BackgroundColor", window.backgroundColor)
        .Boolean("MenuBarVisible", window.menuBarVisible)
        .Boolean("LiveResize", false)
        .Bytes();
}

}  // namespace game::layout
