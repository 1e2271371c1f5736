// For each kind of control: the class it is made of, the encoder of its design record, and
// how the game window constructs, reaches and wires it. Adding a kind of control means adding
// its descriptor (in ControlKinds.cpp) and its rows in the layout table.
#pragma once

#include <memory>

#include "fw/DesignRecord.h"
#include "fw/Object.h"
#include "game/DesignValues.h"

namespace game {
class KarutaWindow;
}

namespace game::layout {

struct KindDescriptor {
    Kind kind;
    // The class a control of this kind is made of; its record is written against that class.
    const fw::ClassRecord& (*madeOf)();
    // Writes the entries of the control's design record, in their stored order.
    void (*entries)(fw::DesignRecordWriter& w, const ControlLayout& c);
    // Runs the constructor of a control just made.
    void (*construct)(const fw::ObjectRef& made, const ControlLayout& c);
    // The control as its window holds it, cast to its framework class.
    fw::ObjectRef (*reach)(const KarutaWindow& window, const ControlLayout& c);
    // Attaches the control's event handlers, each to the control reached anew.
    void (*wire)(const std::shared_ptr<KarutaWindow>& window, const ControlLayout& c);
};

// InvalidArgumentException for a value outside the enumeration.
const KindDescriptor& Describe(Kind kind);

// The class a control of that kind is made of (its descriptor's).
const fw::ClassRecord& ClassOf(Kind kind);

}  // namespace game::layout
