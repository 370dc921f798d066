// The result of a battle written into the fleet.
#include <gtest/gtest.h>

#include "scenes/battle/battle_end.h"

namespace orvane {
namespace {

// Each test sets up a fought battle, passes its outcome to settleBattle and checks what changed in
// the fleet. Unit 0 of the map is a copy of the fleet's flagship, so the damage is the fleet's
// durability less the copy's. The score, the lost flag and the ammunition all follow from that one
// call.
class BattleEndTest : public ::testing::Test {
 protected:
  BattleEndTest() {
    fleet.newCampaign();
    map.units[0].copyUnit(fleet.flagship());
    map.winPoints = 300;
    fleet.weapons[2].ammo = 0;  // the torpedoes fired this battle
  }
  BattleMap map;
  Fleet fleet;
};

TEST_F(BattleEndTest, VictoryWithTheFlagshipUndamagedAddsExactlyTheMapsPoints) {
  fleet.score = 40;
  settleBattle(BattleOutcome::Victory, map, fleet);
  EXPECT_EQ(fleet.score, 340);
  EXPECT_EQ(fleet.lastBattleLost, 0);
  EXPECT_EQ(fleet.weapons[2].ammo, fleet.weapons[2].maxAmmo);
}

TEST_F(BattleEndTest, DefeatSubtractsTheFlagshipsDamageAndMayGoNegative) {
  ASSERT_EQ(fleet.durability, 500);
  map.units[0].durability = 300;
  fleet.score = 50;
  fleet.lastBattleLost = 0;
  settleBattle(BattleOutcome::Defeat, map, fleet);
  // Damage is 500 - 300 = 200, so 50 - 200 = -150; a defeat earns none of the map's 300 points.
  EXPECT_EQ(fleet.score, -150);
  EXPECT_EQ(fleet.lastBattleLost, 1);
  EXPECT_EQ(fleet.weapons[2].ammo, fleet.weapons[2].maxAmmo);
  // The battle's flagship is never written back.
  EXPECT_EQ(fleet.durability, 500);
}

TEST_F(BattleEndTest, OnlyClearingEveryEnemyLiftsANegativeScoreToZero) {
  map.units[0].durability = -100;  // 600 damage against 300 points
  fleet.score = 0;
  settleBattle(BattleOutcome::Victory, map, fleet);
  // 0 + 300 - 600 = -300, which a plain victory keeps.
  EXPECT_EQ(fleet.score, -300);
  fleet.score = 0;
  settleBattle(BattleOutcome::VictoryNoEnemies, map, fleet);
  EXPECT_EQ(fleet.score, 0);
}

TEST_F(BattleEndTest, ExtremeFiguresSaturateInsteadOfWrapping) {
  fleet.score = 2147483000;
  map.winPoints = 2147483000;
  settleBattle(BattleOutcome::Victory, map, fleet);
  // The plain sum, 4294966000, does not fit in 32 signed bits, so the score stops at the largest
  // value.
  EXPECT_EQ(fleet.score, 2147483647);
}

TEST_F(BattleEndTest, NoOutcomeChangesNothing) {
  fleet.score = 7;
  settleBattle(BattleOutcome::None, map, fleet);
  EXPECT_EQ(fleet.score, 7);
  EXPECT_EQ(fleet.weapons[2].ammo, 0);
}

}  // namespace
}  // namespace orvane
