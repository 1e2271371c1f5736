// The design values of a control and of a window, as the layout tables hold them and the
// record encoders read them.
#pragma once

#include <cstdint>
#include <string_view>

#include "fw/Control.h"
#include "fw/Property.h"

namespace game::layout {

// The kind of a control. Everything that depends on it is in the kind's descriptor
// (ControlKinds.h).
enum class Kind {
    CardFrame,  // KarutaWindow.CardCanvas, a Canvas
    CardFace,   // KarutaWindow.FudaCanvas, a Canvas
    Canvas,
    Label,
    TextField,
    TextArea,
    Listbox,
    PushButton,
    Separator,
    Timer,
};

// No TabIndex: the timer has no place in the tab order.
inline constexpr std::int64_t kNoTab = -1;

// One control's design values. What a value means for a kind that does not carry it (a
// font on a canvas) is nothing: the encoder writes only the entries of the control's kind.
struct ControlLayout {
    Kind kind;
    std::string_view name;
    std::int64_t index = fw::kNoIndex;  // the card slot for a member of a canvas set
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    std::int64_t tabIndex = kNoTab;
    bool visible = true;
    bool lockLeft = false, lockTop = false;
    std::string_view text{};  // Text, Caption, or a list box's InitialValue
    std::string_view fontName{};
    float fontSize = 0.0f;
    bool bold = false;
    bool hasVerticalScrollbar = false, allowStyledText = false;  // text areas
    std::string_view initialParent{};                            // "CardCanvas$i" on a face

    bool IsSetMember() const { return index != fw::kNoIndex; }
};

// A window's design values: those in which the program's two windows differ. The rest of a
// window's record is the same for both.
struct WindowLayout {
    std::int64_t width = 0, height = 0;
    std::string_view title{};
    bool hasMaximizeButton = false, hasMinimizeButton = false, resizeable = false;
    bool hasBackgroundColor = false;
    fw::Color backgroundColor{};
    bool menuBarVisible = false;
};

}  // namespace game::layout
