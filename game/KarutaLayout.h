// The game window's design: its 46 controls in creation order (which is also the tab order),
// its own values, and the design records made from them once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/DesignValues.h"

namespace game::layout {

// The 46 controls, in creation order.
const std::vector<ControlLayout>& Controls();
// Controls()[i]'s design record.
const std::vector<std::string>& ControlRecords();
// The game window's own design record.
const std::string& WindowRecord();

// The record of the control registered under `name` with set index `index` (fw::kNoIndex
// outside a set); InvalidArgumentException when the design has no such control.
const std::string& RecordOf(std::string_view name, std::int64_t index);

}  // namespace game::layout
