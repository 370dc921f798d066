/*
 * Plays single wheel lines against a battle scene to show that only the sign of the number counts,
 * not its size.
 */
#include <gtest/gtest.h>

#include "scenes/battle/battle_scene.h"
#include "shell/replay_runner.h"
#include "../support/shell_fixture.h"

namespace orvane::testing {
namespace {

TEST_F(ShellTest, ReplayWheelIsOneStepInTheDirectionOfItsNumber) {
  create();
  record<BattleScene>(GameState::Battle);
  shell.setState(GameState::Battle);
  const struct {
    const char* line;
    int endY;
  } cases[] = {{"wheel 3", 280}, {"wheel -2", 320}, {"wheel 0", 300}, {"wheel 5000", 280}};
  for (const auto& c : cases) {
    shell.game().battleMap.viewY = 300;
    const ReplayParseResult parsed = parseReplay(c.line, "r.txt");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ReplayRunner runner(shell, host, parsed.commands, "r.txt");
    // No wait in the script, so one call runs it to the end. A step is 20 pixels: both 3 and 5000
    // take viewY from 300 to 280.
    EXPECT_FALSE(runner.runUntilWait());
    EXPECT_EQ(shell.game().battleMap.viewY, c.endY) << c.line;
  }
}

}  // namespace
}  // namespace orvane::testing
