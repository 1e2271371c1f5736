// The entries of a design record: for each kind of control in the order the game window's
// records store them, the runs of entries that both windows' control records share, and a
// window's own record.
#pragma once

#include <string>

#include "fw/DesignRecord.h"
#include "game/DesignValues.h"

namespace game::layout {

inline constexpr fw::Color kBlack{0x00000000};
inline constexpr fw::Color kWhite{0x00ffffff};

// Which way a shared run of entries goes into a record: the game window's records hold each
// run as listed, the result window's control records hold them last first.
enum class Order { AsListed, LastFirst };

// Name, Index, Left, Top, Width, Height, the four locks, TabIndex, TabPanelIndex, TabStop.
void Geometry(fw::DesignRecordWriter& w, const ControlLayout& c, Order order = Order::AsListed);
// FontName, FontSize, FontUnit.
void FontFace(fw::DesignRecordWriter& w, const ControlLayout& c, Order order = Order::AsListed);
// Bold, Italic, Underline.
void FontStyle(fw::DesignRecordWriter& w, const ControlLayout& c, Order order = Order::AsListed);

// A control's entries in stored order, one encoder per kind.
void CanvasEntries(fw::DesignRecordWriter& w, const ControlLayout& c);
void LabelEntries(fw::DesignRecordWriter& w, const ControlLayout& c);
void PushButtonEntries(fw::DesignRecordWriter& w, const ControlLayout& c);
void TextFieldEntries(fw::DesignRecordWriter& w, const ControlLayout& c);
void TextAreaEntries(fw::DesignRecordWriter& w, const ControlLayout& c);
void ListboxEntries(fw::DesignRecordWriter& w, const ControlLayout& c);
void SeparatorEntries(fw::DesignRecordWriter& w, const ControlLayout& c);
void TimerEntries(fw::DesignRecordWriter& w, const ControlLayout& c);

// The design record of a window of class `windowClass`.
std::string EncodeWindow(const fw::ClassRecord& windowClass, const WindowLayout& window);

}  // namespace game::layout
