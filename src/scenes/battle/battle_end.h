#pragma once
#include "battle/battle_map.h"
#include "data/fleet.h"

namespace orvane {

// Writes a battle's result into the fleet. Victory adds the map's points less the damage the
// flagship took in this battle; defeat subtracts that damage. Either way the fleet's weapons
// are reloaded. Only a victory by clearing every enemy lifts a negative score to 0.
// Nothing of the battle's flagship slot is written back. None changes nothing.
void settleBattle(BattleOutcome outcome, const BattleMap& map, Fleet& fleet);

}  // namespace orvane
