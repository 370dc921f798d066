#pragma once
#include <cstdint>

#include "data/fleet.h"
#include "data/records.h"

namespace orvane {

class BattleMap;

// The damage of one attack from the gauge's figures (`attack`, `criticalZone`, `secondStop`):
// e = P × attack / 100; a second stop below the critical zone doubles e for the player and,
// when an enemy attacks and S > 90, cancels it (perfect defence); then e −= A × S / 100.
// Divisions truncate toward zero; the result is at least 1.
std::int32_t computeDamage(const AttackGauge& gauge, std::int32_t armour,
                           std::int32_t powerShare, std::int32_t armourShare,
                           bool playerAttacks);

// A player's attack hits, or the player's defence counts, when the second stop is within
// the hit zone.
inline bool withinHitZone(const AttackGauge& gauge) {
  return gauge.secondStop <= gauge.hitZone;
}

// The damage the stops of `gauge` deal to a target of the given armour. A player's miss
// deals 0; an enemy always hits, with the first stop as the share of armour that counts
// when the defence held and no armour otherwise.
std::int32_t attackDamage(const AttackGauge& gauge, std::int32_t targetArmour,
                          bool playerAttacks);

// Milliseconds per gauge unit: h = (accuracy − evasion) / 2; 20 + h when the player attacks,
// 20 − h when an enemy does; at least 1.
std::int32_t gaugeMsPerUnit(std::int32_t accuracy, std::int32_t targetEvasion,
                            bool playerAttacks);

// Durability goes down at once and may go below 0.
void applyDamage(Unit& target, std::int32_t damage);

// At the acknowledgement of an attack: a target at 0 or below that is not yet gone is
// destroyed, its scoreValue added to the fleet's score. True when it was destroyed now.
bool settleDestruction(BattleMap& map, Fleet& fleet, int target);

// --- the flagship's weapons --------------------------------------------------------------
inline constexpr int kCannonWeapon = 5;  // row of the main cannon in the fleet's weapons
inline constexpr std::int32_t kCannonCharged = 3;

// Weapon menu item k (0-based): the fleet's weapon copied whole into the flagship (slot 0).
// The copy stays even if the attack is then cancelled.
void pickFleetWeapon(BattleMap& map, const Fleet& fleet, int k);

// Whether a weapon may fire: its copy must have rounds left.
inline bool hasAmmo(const WeaponType& weapon) { return weapon.ammo > 0; }

// Charging takes the flagship's whole action: the cannon is copied in, charge 3, done.
void chargeCannon(BattleMap& map, const Fleet& fleet);

// "结束" of a ship's first menu: the ship is done and a charged cannon loses its charge.
void endAction(BattleMap& map, int slot);

// A confirmed attack of actingUnit: its charge is spent, it is done, and a flagship's shot
// takes one round from the fleet's weapon (not from the copy).
void commitAttack(BattleMap& map, Fleet& fleet);

// The first enemy in range of the acting ship's weapon, or -1 (the target search).
int firstTargetInRange(const BattleMap& map, int attacker);

// Whether `attacker` may attack `target` now: the other side, present, within weapon range.
bool canAttack(const BattleMap& map, int attacker, int target);

}  // namespace orvane
