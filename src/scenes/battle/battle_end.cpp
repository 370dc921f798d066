/*
 * Settles the score, the lost flag and the weapons of the fleet after a battle. Damage is the
 * fleet's flagship durability less that of its slot on the map, so the fleet must still hold the
 * figure from before the battle.
 */
#include "scenes/battle/battle_end.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orvane {

namespace {

// Map files and saves may hold any 32-bit figures: the score saturates instead of wrapping.
std::int32_t saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void settleBattle(BattleOutcome outcome, const BattleMap& map, Fleet& fleet) {
  if (outcome == BattleOutcome::None) return;
  const std::int64_t damageTaken =
      std::int64_t{fleet.flagship().durability} - map.units[kFlagshipSlot].durability;
  if (outcome == BattleOutcome::Defeat) {
    fleet.score = saturate(std::int64_t{fleet.score} - damageTaken);
    fleet.lastBattleLost = 1;
  } else {
    // With score 100, 300 points and durability down from 500 to 380, this gives 280; a defeat
    // would give -20. The 64-bit sums cannot overflow before saturate narrows them.
    fleet.score = saturate(std::int64_t{fleet.score} + map.winPoints - damageTaken);
    fleet.lastBattleLost = 0;
    if (outcome == BattleOutcome::VictoryNoEnemies && fleet.score < 0) fleet.score = 0;
  }
  fleet.reloadWeapons();
}

}  // namespace orvane
