/*
 * Checks that fillVariableTable points each script variable at the right Fleet field, and that a
 * running script reads and writes the fleet through those pointers. The table holds addresses, so
 * the Fleet must stay alive and in place while a script uses it.
 */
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
  // Every slot, in order: a swap of two neighbours would move a script's change to the wrong
  // field.
  const std::int32_t* expected[kVariableCount + 1] = {
      nullptr,
      &w[5].accuracy, &w[5].hitZone, &w[5].attack,
      &w[0].accuracy, &w[0].hitZone, &w[0].attack,
      &w[1].accuracy, &w[1].hitZone, &w[1].attack,
      &fleet.armour, &fleet.evasion, &fleet.move,
      &fleet.storyValue, &fleet.lastBattleLost,
      &fleet.storyVars[0], &fleet.storyVars[1], &fleet.storyVars[2], &fleet.storyVars[3],
      &fleet.storyVars[4], &fleet.storyVars[5], &fleet.storyVars[6], &fleet.storyVars[7],
      &fleet.score,
      &w[2].accuracy, &w[2].hitZone, &w[2].attack,
      &w[3].accuracy, &w[3].hitZone, &w[3].attack,
      &w[4].accuracy, &w[4].hitZone, &w[4].attack,
      &fleet.escortMaxDurability[0], &fleet.escortAttack[0],
      &fleet.escortMaxDurability[1], &fleet.escortAttack[1],
      &fleet.escortMaxDurability[2], &fleet.escortAttack[2],
  };
  for (std::size_t n = 0; n <= kVariableCount; ++n) EXPECT_EQ(table[n], expected[n]) << n;
  // Slot 0 is left out because script variables start at 1 and it stays null. The set merges equal
  // pointers, so a smaller size would mean two variables sharing one field.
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
  // Set after the table was filled, so a table of copied values would miss it. The script makes
  // 40+5=45 through slot 23, and slot 3 doubles the attack of weapons[5].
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
