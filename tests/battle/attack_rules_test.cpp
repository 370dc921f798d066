#include "battle/attack_rules.h"

#include <gtest/gtest.h>

#include "battle/battle_map.h"
#include "battle_setup.h"

namespace orvane {
namespace {

AttackGauge stops(int attack, int hitZone, int criticalZone, int firstStop, int secondStop) {
  AttackGauge g;
  g.attack = attack;
  g.hitZone = hitZone;
  g.criticalZone = criticalZone;
  g.firstStop = firstStop;
  g.secondStop = secondStop;
  return g;
}

TEST(AttackRules, DamageOfThePlayersAttack) {
  struct Case {
    int firstStop, secondStop, armour, damage;
  } cases[] = {
      {80, 20, 10, 70},   // hit: 80 % of 100, less the full armour
      {80, 3, 10, 150},   // critical: the power doubles before the armour
      {80, 31, 10, 0},    // miss: nothing, not even the minimum
      {80, 30, 10, 70},   // the edge of the hit zone still hits
      {80, 5, 10, 70},    // the critical zone's own value is not critical
      {5, 20, 10, 1},     // power below the armour: the minimum of 1
      {0, 999, 10, 0},    // never stopped a second time: a miss
  };
  for (const Case& c : cases) {
    EXPECT_EQ(attackDamage(stops(100, 30, 5, c.firstStop, c.secondStop), c.armour, true),
              c.damage)
        << c.firstStop << "/" << c.secondStop;
  }
}

TEST(AttackRules, DamageOfAnEnemysAttack) {
  struct Case {
    int firstStop, secondStop, damage;
  } cases[] = {
      {60, 10, 10},   // defence held: 40 less 60 % of armour 50
      {95, 2, 1},     // perfect defence: nothing but the minimum
      {90, 2, 1},     // first stop 90 is no perfect defence: 40 − 45 → 1
      {60, 31, 40},   // defence failed: no armour at all
      {0, 999, 40},   // the player ignored the gauge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(attackDamage(stops(40, 30, 5, c.firstStop, c.secondStop), 50, false), c.damage)
        << c.firstStop << "/" << c.secondStop;
  }
}

TEST(AttackRules, ComputeDamageTruncatesTowardZero) {
  // 33 × 50 / 100 = 16.5 → 16; 7 × 50 / 100 = 3.5 → 3.
  EXPECT_EQ(computeDamage(stops(50, 0, 0, 0, 999), 7, 33, 50, true), 13);
  // A negative attack figure: −16.5 → −16, then the minimum.
  EXPECT_EQ(computeDamage(stops(-50, 0, 0, 0, 999), 0, 33, 100, true), 1);
  // Huge figures from a map file do not overflow.
  EXPECT_EQ(computeDamage(stops(2147483647, 0, 1000, 0, 0), 0, 100, 100, true), 2147483647);
}

TEST(AttackRules, GaugeSpeed) {
  EXPECT_EQ(gaugeMsPerUnit(15, 30, true), 13);
  EXPECT_EQ(gaugeMsPerUnit(15, 30, false), 27);
  EXPECT_EQ(gaugeMsPerUnit(16, 15, true), 20);  // (1) / 2 = 0
  EXPECT_EQ(gaugeMsPerUnit(-10, 60, true), 1);  // never below 1
  EXPECT_EQ(gaugeMsPerUnit(100, 0, false), 1);
}

TEST(AttackRules, TargetAtZeroIsDestroyedOnAcknowledgement) {
  BattleMap map;
  Fleet fleet;
  fleet.score = 100;
  Unit& enemy = testing::placeUnit(map, 4, {3, 3});
  enemy.durability = 40;
  enemy.scoreValue = 250;
  applyDamage(enemy, 40);
  EXPECT_EQ(enemy.durability, 0);
  EXPECT_TRUE(settleDestruction(map, fleet, 4));
  EXPECT_EQ(enemy.gone, 1);
  EXPECT_EQ(fleet.score, 350);
  EXPECT_FALSE(settleDestruction(map, fleet, 4));  // counted once
  EXPECT_EQ(fleet.score, 350);

  Unit& escort = testing::placeUnit(map, 1, {1, 1});
  escort.durability = 1;
  escort.scoreValue = -300;
  EXPECT_FALSE(settleDestruction(map, fleet, 1));
  applyDamage(escort, 70);
  EXPECT_EQ(escort.durability, -69);
  EXPECT_TRUE(settleDestruction(map, fleet, 1));
  EXPECT_EQ(fleet.score, 50);
}

TEST(AttackRules, TorpedoFiresThreeTimesPerBattle) {
  BattleMap map;
  Fleet fleet;
  testing::placeUnit(map, 0, {0, 0});
  map.actingUnit = 0;
  int shots = 0;
  for (int pick = 0; pick < 4; ++pick) {
    pickFleetWeapon(map, fleet, 2);
    if (!hasAmmo(map.units[0].weapon)) break;
    commitAttack(map, fleet);
    ++shots;
  }
  EXPECT_EQ(shots, 3);
  EXPECT_EQ(fleet.weapons[2].ammo, 0);
  EXPECT_EQ(map.units[0].weaponIndex, 2);
  EXPECT_EQ(map.units[0].actState, 2);
  fleet.reloadWeapons();
  EXPECT_EQ(fleet.weapons[2].ammo, 3);
}

TEST(AttackRules, OnlyTheFlagshipSpendsRounds) {
  BattleMap map;
  Fleet fleet;
  testing::placeUnit(map, 1, {0, 0});
  map.units[1].weaponIndex = 2;
  map.actingUnit = 1;
  commitAttack(map, fleet);
  EXPECT_EQ(fleet.weapons[2].ammo, 3);
  EXPECT_EQ(map.units[1].actState, 2);
}

TEST(AttackRules, CannonChargeAndDiscard) {
  BattleMap map;
  Fleet fleet;
  testing::placeUnit(map, 0, {4, 4});
  map.units[0].homeX = 1;
  chargeCannon(map, fleet);
  const Unit& flagship = map.units[0];
  EXPECT_EQ(flagship.cannonCharge, 3);
  EXPECT_EQ(flagship.actState, 2);
  EXPECT_EQ(flagship.homeX, 4);
  EXPECT_EQ(flagship.weaponIndex, 5);
  EXPECT_EQ(flagship.weapon.range, fleet.weapons[5].range);
  endAction(map, 0);  // "结束" in the cannon menu
  EXPECT_EQ(flagship.cannonCharge, 0);
  EXPECT_EQ(fleet.weapons[5].ammo, 500);

  chargeCannon(map, fleet);
  map.actingUnit = 0;
  commitAttack(map, fleet);
  EXPECT_EQ(flagship.cannonCharge, 0);
  EXPECT_EQ(fleet.weapons[5].ammo, 499);
}

TEST(AttackRules, TargetSearchTakesTheFirstEnemyInRange) {
  BattleMap map;
  testing::placeUnit(map, 0, {5, 5}, 3, 10, 3);
  testing::placeUnit(map, 4, {5, 9});            // distance 4
  testing::placeUnit(map, 5, {7, 6});            // distance 3
  testing::placeUnit(map, 6, {5, 6}).gone = 1;   // destroyed
  testing::placeUnit(map, 7, {6, 5});
  EXPECT_EQ(firstTargetInRange(map, 0), 5);
  EXPECT_TRUE(canAttack(map, 0, 7));
  EXPECT_FALSE(canAttack(map, 0, 4));
  EXPECT_FALSE(canAttack(map, 0, 6));
  map.units[0].weapon.range = 0;
  EXPECT_EQ(firstTargetInRange(map, 0), -1);
}

}  // namespace
}  // namespace orvane
