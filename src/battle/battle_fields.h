#pragma once
#include "battle/battle_map.h"
#include "data/fleet_fields.h"

namespace orvane {

// The battle's own integer fields by name, for the game's JSON state: rangeShown,
// clickedCell (index 0 column, 1 row), actingUnit ... moverY. Booleans are 0/1. The file
// names go through nameText, the units through forEachUnitField and forEachWeaponField
// (data/fleet_fields.h), the cell words through `cells`.
void forEachBattleField(const BattleMap& map, const FieldFn& fn);

}  // namespace orvane
