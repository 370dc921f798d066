#include "script/variable_table.h"

#include <gtest/gtest.h>

#include <set>

#include "data/fleet.h"
#include "script/script.h"
#include "script_fixture.h"

namespace orvane {
namespace {

TEST(VariableTableTest, BindsEveryVariableToItsFleetField) {
  Fleet fleet;
  VariableTable table{};
  fillVariableTable(table, fleet);
  auto& w = fleet.weapons;
  const std::pair<int, std::int32_t*> expected[] = {
      {1, &w[5].accuracy}, {2, &w[5].hitZone}, {3, &w[5].attack},
      {4, &w[0].accuracy}, {6, &w[0].attack}, {9, &w[1].attack},
      {10, &fleet.armour}, {11, &fleet.evasion}, {12, &fleet.move},
      {13, &fleet.storyValue}, {14, &fleet.lastBattleLost},
      {15, &fleet.storyVars[0]}, {22, &fleet.storyVars[7]}, {23, &fleet.score},
      {24, &w[2].accuracy}, {28, &w[3].hitZone}, {32, &w[4].attack},
      {33, &fleet.escortMaxDurability[0]}, {34, &fleet.escortAttack[0]},
      {37, &fleet.escortMaxDurability[2]}, {38, &fleet.escortAttack[2]},
  };
  EXPECT_EQ(table[0], nullptr);
  for (const auto& [n, field] : expected) EXPECT_EQ(table[static_cast<std::size_t>(n)], field) << n;
  std::set<std::int32_t*> distinct(table.begin() + 1, table.end());
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kVariableCount));
  EXPECT_EQ(distinct.count(nullptr), 0u);
}

TEST(VariableTableTest, ScriptsChangeTheFleetItself) {
  Fleet fleet;
  VariableTable table{};
  fillVariableTable(table, fleet);
  Script script = testing_support::plainScript("x\n#$23=$23+5\n#$3=$3*2\nscore @23@");
  script.setVariableTable(&table);
  fleet.score = 40;
  const std::int32_t cannonAttack = fleet.weapons[5].attack;
  ScriptOutputs outputs;
  std::int32_t count = 0;
  EXPECT_EQ(script.step(outputs, count), ScriptCode::Text);
  EXPECT_EQ(outputs[0], "score 45");
  EXPECT_EQ(fleet.score, 45);
  EXPECT_EQ(fleet.weapons[5].attack, cannonAttack * 2);
}

}  // namespace
}  // namespace orvane
