/*
 * Checks that forEachBattleField reports a battle's fields by name, with array elements under an
 * index.
 */
#include "battle/battle_fields.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvane {
namespace {

TEST(BattleFields, ListsTheBattleByName) {
  BattleMap map;
  map.clickedCell = {7, 15};
  map.turn = 3;
  map.moverIndex = 5;
  map.playerPhase = false;
  std::map<std::string, std::int64_t> seen;
  forEachBattleField(map, [&](std::string_view name, int index, std::int64_t value) {
    // A negative index marks a plain field; otherwise "clickedCell" with index 1 becomes
    // "clickedCell[1]". Repeated names would merge and lower the count.
    seen[std::string(name) + (index >= 0 ? "[" + std::to_string(index) + "]" : "")] = value;
  });
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(seen["clickedCell[0]"], 7);
  EXPECT_EQ(seen["clickedCell[1]"], 15);
  EXPECT_EQ(seen["turn"], 3);
  EXPECT_EQ(seen["moverIndex"], 5);
  EXPECT_EQ(seen["playerPhase"], 0);
  EXPECT_EQ(seen["actingUnit"], -1);
}

}  // namespace
}  // namespace orvane
