#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "data/fleet.h"

namespace orvane {

// Lists records' integer fields by their names, for the game's JSON state. `index` is -1 for
// a single field and the entry number for a field that is a list (storyVars, escortAttack,
// ...). Names (GBK) are read with nameText; the reserved, always-zero words are left out.
using FieldFn = std::function<void(std::string_view field, int index, std::int64_t value)>;

// accuracy ... gaugeStartTime, maxDurability, durability, range, ammo, maxAmmo.
void forEachWeaponField(const WeaponType& weapon, const FieldFn& fn);

// maxDurability ... evasion (gone as 0/1); the weapon and the name are not listed.
void forEachUnitField(const Unit& unit, const FieldFn& fn);

// The fleet's own fields after the flagship part: storyVars, scriptPosition, score,
// storyValue, lastBattleLost, escortMaxDurability, escortAttack. The flagship part goes
// through forEachUnitField and the weapons through forEachWeaponField.
void forEachFleetField(const Fleet& fleet, const FieldFn& fn);

}  // namespace orvane
