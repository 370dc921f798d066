#include "battle/enemy_turn.h"

#include <algorithm>
#include <array>
#include <optional>

#include "battle/battle_map.h"

namespace orvane {

namespace {

// The first present player ship, flagship first, within `reach` of the enemy.
int firstPlayerShipWithin(const BattleMap& map, const Unit& enemy, std::int64_t reach) {
  for (int j = 0; j < kPlayerSlots; ++j) {
    if (map.present(j) &&
        inRange(BattleMap::cellOf(enemy), BattleMap::cellOf(map.units[j]), reach)) {
      return j;
    }
  }
  return -1;
}

}  // namespace

int firstWaitingEnemy(const BattleMap& map) {
  for (int i = kFirstEnemySlot; i < map.slotsInUse(); ++i) {
    if (BattleMap::actState(map.units[i]) != ActState::Done) return i;
  }
  return -1;
}

EnemyStepResult takeEnemyStep(BattleMap& map, int slot) {
  if (!isEnemySlot(slot)) return {};
  Unit& enemy = map.units[slot];

  const int victim = firstPlayerShipWithin(map, enemy, enemy.weapon.range);
  if (victim >= 0) {
    map.actingUnit = slot;
    map.targetUnit = victim;
    BattleMap::markDone(enemy);
    return {EnemyAction::Attack, victim};
  }
  if (enemy.aiMode >= 2 || BattleMap::actState(enemy) != ActState::MayAct) {
    BattleMap::markDone(enemy);
    return {};
  }
  const int quarry =
      firstPlayerShipWithin(map, enemy, std::int64_t{enemy.weapon.range} + enemy.move);
  if (quarry >= 0) {
    // Comes back for one more look once the move is over.
    BattleMap::setActState(enemy, ActState::Moved);
    approach(map, slot, BattleMap::cellOf(map.units[quarry]), enemy.move);
    return {EnemyAction::Move};
  }
  BattleMap::markDone(enemy);
  if (enemy.aiMode == 1) return {};
  approach(map, slot, BattleMap::cellOf(map.units[kFlagshipSlot]), enemy.move);
  return {EnemyAction::Move};
}

void approach(BattleMap& map, int slot, Cell target, std::int64_t distance) {
  if (!isSlot(slot)) return;
  const Cell start = BattleMap::cellOf(map.units[slot]);

  // Cost of every grid cell: its distance to the target, or nothing for a cell out of reach
  // or held by another unit the player can see (unitAt refreshes each cell's sight).
  std::array<std::array<std::optional<std::int64_t>, kGridRows>, kGridColumns> cost;
  for (std::int32_t c = 0; c < kGridColumns; ++c) {
    for (std::int32_t r = 0; r < kGridRows; ++r) {
      const int holder = map.unitAt({c, r});
      if (inRange(start, {c, r}, distance) && (holder == -1 || holder == slot)) {
        cost[c][r] = cellDistance(target, {c, r});
      }
    }
  }
  auto costOf = [&](Cell cell) -> std::optional<std::int64_t> {
    return onGrid(cell) ? cost[cell.x][cell.y] : std::nullopt;
  };

  // Only cells with a cost are destinations: the enemy never lands on another unit or
  // beyond its move, even when its own cell has no cost.
  Cell best = start;
  std::optional<std::int64_t> bestCost = costOf(start);
  std::int64_t bestReach = 0;
  const std::int32_t firstColumn = std::max(std::min(start.x, target.x), 0);
  const std::int32_t lastColumn = std::min(std::max(start.x, target.x), kGridColumns - 1);
  const std::int32_t firstRow = std::max(std::min(start.y, target.y), 0);
  const std::int32_t lastRow = std::min(std::max(start.y, target.y), kGridRows - 1);
  for (std::int32_t c = firstColumn; c <= lastColumn; ++c) {
    for (std::int32_t r = firstRow; r <= lastRow; ++r) {
      const auto here = cost[c][r];
      if (!here) continue;
      const std::int64_t reach = cellDistance(start, {c, r});
      if (!bestCost || *here < *bestCost || (*here == *bestCost && reach > bestReach)) {
        best = {c, r};
        bestCost = here;
        bestReach = reach;
      }
    }
  }
  map.startMove(slot, best);
}

}  // namespace orvane
