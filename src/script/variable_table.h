#pragma once
#include <array>
#include <cstdint>

namespace orvane {

class Fleet;

// The script variables: slots 1 to 38 point at 32-bit fields of the fleet, slot 0 is empty.
// The main window owns one table, fills it once and hands it to all four scripts.
constexpr int kVariableCount = 38;
using VariableTable = std::array<std::int32_t*, kVariableCount + 1>;

// Binds every slot to the fleet's own field, so that what a script changes is what the battle
// and the save file see.
void fillVariableTable(VariableTable& table, Fleet& fleet);

}  // namespace orvane
