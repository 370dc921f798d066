// The sample maps as the battle reads them: every line is taken, the fleet starts in the first
// view, and the turn rules end the battles the way the story tells the player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/battle_map.h"
#include "data/fleet.h"
#include "platform/gbk.h"
#include "sample_data.h"

namespace orvane::testing {
namespace {

int enemyLines(const std::string& map) {
  auto bytes = sampleGameFiles().readAll("MAP\\" + map, 1 << 20);
  int n = 0;
  if (!bytes) return 0;
  for (const std::string& line : splitLines(std::string(bytes->begin(), bytes->end()))) n += beginsWith(line, "ENM=");
  return n;
}

TEST(SampleMaps, LoadEveryEnemyWithTheFleetInTheFirstView) {
  GameFiles files = sampleGameFiles();
  Fleet fleet;
  for (int n = 1; n <= static_cast<int>(sampleMapNames().size()); ++n) {
    SCOPED_TRACE("MAP" + std::to_string(n));
    BattleMap map;
    ASSERT_TRUE(map.loadMap(n, fleet, files));
    EXPECT_EQ(map.unitCount, 4 + enemyLines("MAP" + std::to_string(n) + ".DAT"));
    EXPECT_FALSE(nameText(map.backgroundFile).empty());
    EXPECT_FALSE(nameText(map.musicFile).empty());
    EXPECT_EQ(map.checkOutcome(), BattleOutcome::None);
    for (int slot = 0; slot < map.unitCount; ++slot) {
      if (!map.present(slot)) continue;
      const Unit& u = map.units[slot];
      EXPECT_FALSE(nameText(u.name).empty()) << "slot " << slot;
      // The view opens at the top left, 570 x 600 pixels of 40-pixel cells.
      if (slot < 4) {
        EXPECT_TRUE(u.x * 40 + 40 <= 570 && u.y * 40 + 40 <= 600) << "slot " << slot;
      } else {
        // Pictures 0..3 are the player's own ships.
        EXPECT_GE(u.picture, 4) << "slot " << slot;
      }
    }
  }
}

TEST(SampleMaps, TheFirstBattleOffersAHarmlessPracticeTargetInTheFlagshipsReach) {
  GameFiles files = sampleGameFiles();
  Fleet fleet;
  BattleMap map;
  ASSERT_TRUE(map.loadMap(1, fleet, files));
  const int practice = map.unitCount - 1;
  const Unit& target = map.units[practice];
  EXPECT_EQ(nameText(target.name), utf8ToGbk("训练靶机"));
  // It never moves and reaches no cell but its own; one hit of any weapon sinks it.
  EXPECT_EQ(target.aiMode, 2);
  EXPECT_EQ(target.move, 0);
  EXPECT_EQ(target.weapon.range, 0);
  EXPECT_EQ(target.durability, 1);
  // Within the main gun's range of 5 and the laser's 2 from where the flagship starts.
  const Unit& flagship = map.units[0];
  EXPECT_LE(std::abs(target.x - flagship.x) + std::abs(target.y - flagship.y), 2);
  // Sinking it is not the battle's goal: the vanguard's is.
  map.units[practice].gone = 1;
  EXPECT_EQ(map.checkOutcome(), BattleOutcome::None);
}

TEST(SampleMaps, TurnRulesEndTheBattlesAsTheStorySays) {
  GameFiles files = sampleGameFiles();
  Fleet fleet;
  BattleMap map;
  // First battle: sink the vanguard (the first enemy) within ten turns.
  ASSERT_TRUE(map.loadMap(1, fleet, files));
  map.turn = 10;
  EXPECT_EQ(map.checkOutcome(), BattleOutcome::None);
  map.turn = 11;
  EXPECT_EQ(map.checkOutcome(), BattleOutcome::Defeat);
  map.turn = 1;
  map.units[4].gone = 1;
  EXPECT_EQ(map.checkOutcome(), BattleOutcome::Victory);
  // Second battle: hold out for six turns, and Mirel's escort (slot 2) must not be sunk.
  ASSERT_TRUE(map.loadMap(2, fleet, files));
  map.turn = 7;
  EXPECT_EQ(map.checkOutcome(), BattleOutcome::Victory);
  map.turn = 1;
  map.units[2].gone = 1;
  EXPECT_EQ(map.checkOutcome(), BattleOutcome::Defeat);
}

// The later battles, as the story announces them: the chase (sink the supply ship, slot 4,
// before it jumps after turn 8) and the boss (sink the enemy flagship, slot 4, within twelve
// turns) are won by one enemy and lost on time; the defence is won by holding out five turns
// and lost with Sanna's escort U (slot 3).
TEST(SampleMaps, LaterBattlesEndAsTheStorySays) {
  GameFiles files = sampleGameFiles();
  Fleet fleet;
  struct Case {
    int map;
    int lastTurn;        // still undecided on this turn
    BattleOutcome after; // one turn later
    int slot;            // a slot whose loss decides the battle
    BattleOutcome lost;
  };
  const Case cases[] = {{3, 8, BattleOutcome::Defeat, 4, BattleOutcome::Victory},
                        {4, 5, BattleOutcome::Victory, 3, BattleOutcome::Defeat},
                        {5, 12, BattleOutcome::Defeat, 4, BattleOutcome::Victory}};
  for (const Case& c : cases) {
    SCOPED_TRACE("MAP" + std::to_string(c.map));
    BattleMap map;
    ASSERT_TRUE(map.loadMap(c.map, fleet, files));
    map.turn = c.lastTurn;
    EXPECT_EQ(map.checkOutcome(), BattleOutcome::None);
    map.turn = c.lastTurn + 1;
    EXPECT_EQ(map.checkOutcome(), c.after);
    map.turn = 1;
    map.units[c.slot].gone = 1;
    EXPECT_EQ(map.checkOutcome(), c.lost);
  }
}

}  // namespace
}  // namespace orvane::testing
