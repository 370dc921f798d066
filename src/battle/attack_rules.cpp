/*
 * Turns an attack's gauge stops into damage and carries the result into the battle state.
 * attackDamage picks the shares that computeDamage works with, applyDamage takes the result off at
 * once, and settleDestruction later scores and removes a target that has run out of durability.
 * The flagship fires from a copy of a fleet weapon, while commitAttack charges the round to the
 * fleet's own row.
 */
#include "battle/attack_rules.h"

#include <algorithm>
#include <limits>

#include "battle/battle_map.h"

namespace orvane {

namespace {

std::int32_t clampToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Example: power share 80 with attack 50 gives 40, a player's critical stop doubles it to 80, and
// armour 30 at share 100 leaves 50.
std::int32_t computeDamage(const AttackGauge& gauge, std::int32_t armour,
                           std::int32_t powerShare, std::int32_t armourShare,
                           bool playerAttacks) {
  // 64-bit: map files may give any 32-bit figures; C++ division truncates toward zero.
  std::int64_t e = std::int64_t{powerShare} * gauge.attack / 100;
  if (gauge.secondStop < gauge.criticalZone) {
    if (playerAttacks) {
      e *= 2;
    } else if (armourShare > 90) {
      // Unless armour is negative, the floor of 1 below still applies, so a perfect defence costs
      // 1 durability, not 0.
      e = 0;
    }
  }
  e -= std::int64_t{armour} * armourShare / 100;
  return clampToInt32(std::max<std::int64_t>(e, 1));
}

std::int32_t attackDamage(const AttackGauge& gauge, std::int32_t targetArmour,
                          bool playerAttacks) {
  if (playerAttacks) {
    if (!withinHitZone(gauge)) return 0;
    return computeDamage(gauge, targetArmour, gauge.firstStop, 100, true);
  }
  if (withinHitZone(gauge)) {
    return computeDamage(gauge, targetArmour, 100, gauge.firstStop, false);
  }
  // Share 0 ignores armour and also rules out the perfect defence, which needs a share above 90.
  return computeDamage(gauge, targetArmour, 100, 0, false);
}

std::int32_t gaugeMsPerUnit(std::int32_t accuracy, std::int32_t targetEvasion,
                            bool playerAttacks) {
  // Halving drops the fraction: accuracy 75 against evasion 60 gives 7, so 27 ms when the player
  // attacks and 13 when an enemy does.
  const std::int64_t h = (std::int64_t{accuracy} - targetEvasion) / 2;
  const std::int64_t d = playerAttacks ? 20 + h : 20 - h;
  return clampToInt32(std::max<std::int64_t>(d, 1));
}

void applyDamage(Unit& target, std::int32_t damage) {
  target.durability = clampToInt32(std::int64_t{target.durability} - damage);
}

bool settleDestruction(BattleMap& map, Fleet& fleet, int target) {
  if (!isSlot(target)) return false;
  const Unit& u = map.units[target];
  if (u.durability > 0 || u.gone != 0) return false;
  // Scored before the removal, because u refers to the very slot that removeUnit works on.
  fleet.score = clampToInt32(std::int64_t{fleet.score} + u.scoreValue);
  map.removeUnit(target);
  return true;
}

void pickFleetWeapon(BattleMap& map, const Fleet& fleet, int k) {
  if (k < 0 || k >= weaponCount) return;
  map.units[kFlagshipSlot].weapon = fleet.weapons[k];
  map.units[kFlagshipSlot].weaponIndex = k;
}

void chargeCannon(BattleMap& map, const Fleet& fleet) {
  pickFleetWeapon(map, fleet, kCannonWeapon);
  Unit& flagship = map.units[kFlagshipSlot];
  flagship.cannonCharge = kCannonCharged;
  // Marked done directly: going through endAction would wipe the charge just set.
  BattleMap::markDone(flagship);
}

void endAction(BattleMap& map, int slot) {
  if (!isSlot(slot)) return;
  Unit& u = map.units[slot];
  if (u.cannonCharge > 0) u.cannonCharge = 0;
  BattleMap::markDone(u);
}

void commitAttack(BattleMap& map, Fleet& fleet) {
  const int slot = map.actingUnit;
  if (!isSlot(slot)) return;
  endAction(map, slot);
  const int k = map.units[slot].weaponIndex;
  if (slot == kFlagshipSlot && k >= 0 && k < weaponCount) {
    fleet.weapons[k].ammo = clampToInt32(std::int64_t{fleet.weapons[k].ammo} - 1);
  }
}

bool canAttack(const BattleMap& map, int attacker, int target) {
  if (!isSlot(attacker) || !map.present(target)) return false;
  if (isPlayerSlot(attacker) == isPlayerSlot(target)) return false;
  const Unit& a = map.units[attacker];
  return inRange(BattleMap::cellOf(a), BattleMap::cellOf(map.units[target]), a.weapon.range);
}

int firstTargetInRange(const BattleMap& map, int attacker) {
  // Slots are tried in ascending order, so the lowest one in range wins, not the nearest ship.
  for (int t = kFirstEnemySlot; t < map.slotsInUse(); ++t) {
    if (canAttack(map, attacker, t)) return t;
  }
  return -1;
}

}  // namespace orvane
