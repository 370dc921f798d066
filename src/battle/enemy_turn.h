#pragma once
#include <cstdint>

#include "battle/grid.h"

namespace orvane {

class BattleMap;

// What one enemy step did.
enum class EnemyAction {
  Attack,  // actingUnit attacks targetUnit: the battle opens the attack scene now
  Move,    // a move animation was started (it may be invisible when the enemy stays put)
  Done,    // the enemy ended its action without moving
};

struct EnemyStepResult {
  EnemyAction action = EnemyAction::Done;
  int target = -1;  // the player slot attacked, for Attack
};

// The first enemy slot whose actState is not Done, or -1 when the enemy's phase is over.
int firstWaitingEnemy(const BattleMap& map);

// One step of enemy `slot` (Enemy turn rules): attack the first player ship in weapon range;
// otherwise hold (aiMode 2 or more, or already moved), close in on the first player ship
// within range + move, wait (aiMode 1), or advance on the flagship without attacking (0).
EnemyStepResult takeEnemyStep(BattleMap& map, int slot);

// Moves enemy `slot` towards `target` by at most `distance` cells: to the free cell nearest
// the target inside the rectangle between them; among equals the one farthest from where it
// stands, then the first in column order. Units out of the player's sight do not block.
void approach(BattleMap& map, int slot, Cell target, std::int64_t distance);

}  // namespace orvane
