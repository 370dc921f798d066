// The scenes' rules for time: what each ticks, when it wakes, how the battle view scrolls
// and blinks, run by the shell on virtual time with their handlers recorded.
#include <gtest/gtest.h>

#include "scenes/battle/attack_scene.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/interlude_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/roll_scene.h"
#include "scenes/story_scene.h"
#include "scenes/title_scene.h"
#include "shell/game_loop.h"
#include "../support/shell_fixture.h"

namespace orvane::testing {
namespace {

// Each test starts from a quiet battle: no mover, the player's phase, a view away from its limits.
// With nothing else to react to, a changed view, a recorded call or a new frame comes from what
// the test itself sets up.
class BattleTickTest : public ShellTest {
 protected:
  void SetUp() override {
    create();
    battle = &record<BattleScene>(GameState::Battle);
    shell.setState(GameState::Battle);
    // -1 stands for no move running; with any mover set, the tick would send an event and the
    // tests of silence would fail.
    shell.game().battleMap.moverIndex = -1;
    shell.game().battleMap.playerPhase = true;
    // Blinking only after 500 ms: keep the clock from reaching it.
    shell.game().battleMap.blinkTime = clock.nowMs();
    // A view inside its bounds, 0 to 230 across and 0 to 600 down, so that a step of one is
    // possible in all four directions.
    shell.game().battleMap.viewX = 100;
    shell.game().battleMap.viewY = 300;
  }
  Recording<BattleScene>* battle = nullptr;
  // Sets the position the tick reads, without sending a move event that would show up in the
  // recorded calls.
  void at(int x, int y) {
    shell.game().cursorX = x;
    shell.game().cursorY = y;
  }
};

struct EdgeCase {
  int x, y;
  int dx, dy;
};

// The left zone is x below 40, the right one lies strictly between 530 and 570, the top is y below
// 40 and the bottom y above 560. So 531 and 569 scroll while 530 and 570 do not. Beyond the right
// zone the vertical zones still work: (600, 10) moves the view up only.
TEST_F(BattleTickTest, EdgeScrollZonesAreExclusiveAtTheirLimits) {
  const EdgeCase cases[] = {
      {39, 300, -1, 0},  {40, 300, 0, 0},   {531, 300, 1, 0},  {530, 300, 0, 0},
      {569, 300, 1, 0},  {570, 300, 0, 0},  {300, 39, 0, -1},  {300, 40, 0, 0},
      {300, 561, 0, 1},  {300, 560, 0, 0},  {10, 10, -1, -1},  {600, 10, 0, -1},
      {700, 590, 0, 1},  {300, 300, 0, 0},
  };
  for (const EdgeCase& c : cases) {
    // Put back for each case, or the steps of earlier cases would add up and the expected 100 + dx
    // would no longer hold.
    shell.game().battleMap.viewX = 100;
    shell.game().battleMap.viewY = 300;
    at(c.x, c.y);
    const int frames = host.framesShown();
    shell.tick();
    EXPECT_EQ(shell.game().battleMap.viewX, 100 + c.dx) << c.x << "," << c.y;
    EXPECT_EQ(shell.game().battleMap.viewY, 300 + c.dy) << c.x << "," << c.y;
    // A diagonal step such as (10, 10) changes both axes but costs a single frame.
    EXPECT_EQ(host.framesShown(), frames + ((c.dx || c.dy) ? 1 : 0)) << c.x << "," << c.y;
  }
  EXPECT_TRUE(calls.empty()) << "no events while no move runs in the player's phase";
}

TEST_F(BattleTickTest, ViewAtItsBoundsStaysAndIsNotRedrawn) {
  // The two opposite corners of the view's range, each with the cursor in the zones that push
  // further outward on both axes. The view must be clamped, and a clamped step must not count as a
  // change that needs a frame.
  for (auto [vx, vy, x, y] : {std::array{0, 0, 10, 10}, std::array{230, 600, 550, 590}}) {
    shell.game().battleMap.viewX = vx;
    shell.game().battleMap.viewY = vy;
    at(x, y);
    const int frames = host.framesShown();
    shell.tick();
    EXPECT_EQ(shell.game().battleMap.viewX, vx);
    EXPECT_EQ(shell.game().battleMap.viewY, vy);
    EXPECT_EQ(host.framesShown(), frames);
  }
}

TEST_F(BattleTickTest, BlinkRedrawsOnceEveryHalfSecond) {
  at(300, 300);
  int frames = host.framesShown();
  // SetUp set the last blink to the current time, so exactly 500 ms have now passed; the limit is
  // strict and needs 501.
  clock.advance(500);
  shell.tick();
  EXPECT_EQ(host.framesShown(), frames) << "500 ms is not yet more than 500";
  clock.advance(1);
  shell.tick();
  EXPECT_EQ(host.framesShown(), frames + 1);
  // The blink at 501 ms restarted the wait, so another tick at the same moment draws nothing.
  shell.tick();
  EXPECT_EQ(host.framesShown(), frames + 1);
}

TEST_F(BattleTickTest, MoveSendsTickAndScrollGoesOnWhateverTheHandlerDid) {
  // Both reasons for an event hold at once, yet one call is expected: Tick, not EnemyStep. The 3
  // in the recorded call is the battle's state number.
  shell.game().battleMap.moverIndex = 2;
  shell.game().battleMap.playerPhase = false;  // a move wins over the enemy's step
  at(10, 300);
  shell.tick();
  EXPECT_EQ(calls, (std::vector<Call>{{3, 10, 300, GameEvent::Tick}}));
  EXPECT_EQ(shell.game().battleMap.viewX, 99);
}

TEST_F(BattleTickTest, EnemyPhaseStepsAndStopsWhenTheBattleWasLeft) {
  shell.game().battleMap.playerPhase = false;
  at(10, 300);
  shell.tick();
  EXPECT_EQ(calls, (std::vector<Call>{{3, 10, 300, GameEvent::EnemyStep}}));
  EXPECT_EQ(shell.game().battleMap.viewX, 99);

  // The hook runs inside the recorded handler, so the state changes in the middle of the tick. The
  // cursor is still in the left zone: if the tick scrolled without looking at the state again, the
  // view would go from 99 to 98.
  battle->hook = [this](int, int, GameEvent) {
    shell.requestSwitch(GameState::Attack, GameEvent::Enter);
  };
  shell.tick();
  EXPECT_EQ(shell.game().battleMap.viewX, 99) << "no scrolling once the state changed";
}

TEST_F(ShellTest, AttackSceneTicksOnlyWhileTheGaugeRuns) {
  create();
  auto& attack = record<AttackScene>(GameState::Attack);
  shell.setState(GameState::Attack);
  // The gauge counts as running at one or two stops; 0 is before it and 3 is after it, and neither
  // gets a tick.
  for (int stops = 0; stops <= 3; ++stops) {
    calls.clear();
    attack.gauge().stopCount = stops;
    shell.game().ctrlHeld = true;  // Ctrl never clicks here
    shell.tick();
    if (stops == 1 || stops == 2) {
      EXPECT_EQ(calls, (std::vector<Call>{{4, 0, 0, GameEvent::Tick}})) << stops;
    } else {
      EXPECT_TRUE(calls.empty()) << stops;
    }
  }
}

class SceneTickTest : public ShellTest {
 protected:
  // Needs create() first. The two interludes share a class and differ in their script and in where
  // they lead: Repair goes on to Conversation with Enter, and Conversation gives the story back
  // with Resume.
  void recordEveryScene() {
    GameContext& game = shell.game();
    record<LogoScene>(GameState::Logo);
    record<TitleScene>(GameState::Title);
    record<StoryScene>(GameState::Story);
    record<BattleScene>(GameState::Battle);
    record<AttackScene>(GameState::Attack);
    record<InterludeScene>(GameState::Repair, game.repairScript, GameState::Conversation,
                           GameEvent::Enter);
    record<InterludeScene>(GameState::Conversation, game.conversationScript, GameState::Story,
                           GameEvent::Resume);
    record<RollScene>(GameState::Roll);
  }
};

TEST_F(SceneTickTest, RollTicksAndCtrlClicksOnlyInScriptScenes) {
  create();
  recordEveryScene();
  shell.game().cursorX = 5;
  shell.game().cursorY = 6;
  shell.setState(GameState::Roll);
  // setState by itself sends no event, so the one call recorded is the tick's.
  shell.tick();
  EXPECT_EQ(calls, (std::vector<Call>{{7, 5, 6, GameEvent::Tick}}));

  // The state numbers of the script scenes, which are what remains beside battle 3, attack 4 and
  // roll 7.
  for (int s : {0, 1, 2, 5, 6}) {
    calls.clear();
    shell.setState(s);
    shell.game().ctrlHeld = false;
    shell.tick();
    EXPECT_TRUE(calls.empty()) << s;
    shell.game().ctrlHeld = true;
    shell.tick();
    EXPECT_EQ(calls, (std::vector<Call>{{s, 5, 6, GameEvent::Click}})) << s;
  }
}

TEST_F(SceneTickTest, NoTickAfterClosingBegins) {
  create();
  recordEveryScene();
  shell.setState(GameState::Roll);
  // The roll ticks on every pass otherwise, so silence here can only come from the shutdown.
  shell.shutdown();
  shell.tick();
  EXPECT_TRUE(calls.empty());
}

TEST_F(SceneTickTest, SteppedAnimationTicksOnlyOnceStarted) {
  create();
  recordEveryScene();
  shell.setState(GameState::Roll);
  // Time alone is not enough: before startAnimation() five virtual milliseconds bring no tick,
  // afterwards they bring one each.
  advanceVirtualTime(shell, clock, 5);
  EXPECT_TRUE(calls.empty());
  shell.startAnimation();
  advanceVirtualTime(shell, clock, 5);
  EXPECT_EQ(calls.size(), 5u);
}

// What each scene tells the windowed loop: how long its ticks would change nothing.
TEST_F(SceneTickTest, NextWakeIsZeroWhileSomethingMovesElseTheTimeToTheNextChange) {
  create();
  recordEveryScene();
  GameContext& game = shell.game();
  BattleMap& map = game.battleMap;
  const std::uint32_t now = clock.nowMs();
  // Asks the scene directly, so no state has to be entered. The clock stands still throughout this
  // test; only the fields set below change the answers.
  auto wake = [&](GameState s) { return shell.scene(static_cast<int>(s))->nextWake(clock.nowMs()); };

  // The battle: the next blink comes once more than 500 ms have passed since the last.
  map.moverIndex = -1;
  map.playerPhase = true;
  map.viewX = 100;
  map.viewY = 300;
  game.cursorX = 300;
  game.cursorY = 300;
  map.blinkTime = now;
  // The wait is 501 less the time since the last blink: 501 at once, 301 after 200 ms, and 0
  // rather than a negative number after 900.
  EXPECT_EQ(wake(GameState::Battle), 501);
  map.blinkTime = now - 200;
  EXPECT_EQ(wake(GameState::Battle), 301);
  map.blinkTime = now - 900;
  EXPECT_EQ(wake(GameState::Battle), 0) << "a blink overdue";
  map.blinkTime = now;
  // Each entry changes one thing from the quiet state, which the loop restores afterwards, so
  // every 0 has a single cause.
  const struct {
    const char* what;
    std::function<void()> set;
  } moving[] = {
      {"a ship moves", [&] { map.moverIndex = 1; }},
      {"the enemy's phase", [&] { map.playerPhase = false; }},
      {"the cursor in the left zone", [&] { game.cursorX = 10; }},
      {"the cursor in the bottom zone", [&] { game.cursorY = 590; }},
  };
  for (const auto& m : moving) {
    m.set();
    EXPECT_EQ(wake(GameState::Battle), 0) << m.what;
    map.moverIndex = -1;
    map.playerPhase = true;
    game.cursorX = 300;
    game.cursorY = 300;
  }
  game.cursorX = 10;
  map.viewX = 0;
  EXPECT_EQ(wake(GameState::Battle), 501) << "a view at its edge does not scroll";

  // The attack scene: only while the gauge runs.
  auto& attack = dynamic_cast<AttackScene&>(*shell.scene(static_cast<int>(GameState::Attack)));
  for (int stops = 0; stops <= 3; ++stops) {
    attack.gauge().stopCount = stops;
    // The condition groups as (1 or 2) ? 0 : kNoWake, and it must agree with the stops at which
    // the attack scene ticks.
    EXPECT_EQ(wake(GameState::Attack), stops == 1 || stops == 2 ? 0 : Scene::kNoWake) << stops;
  }

  // The script scenes: nothing but Ctrl.
  for (GameState s : {GameState::Logo, GameState::Title, GameState::Story, GameState::Repair,
                      GameState::Conversation}) {
    game.ctrlHeld = false;
    EXPECT_EQ(wake(s), Scene::kNoWake) << static_cast<int>(s);
    game.ctrlHeld = true;
    EXPECT_EQ(wake(s), 0) << static_cast<int>(s);
  }
  game.ctrlHeld = false;
}

// A roll page's wait, told to the loop, ends exactly when the tick would turn the page.
TEST_F(SceneTickTest, RollWakesWhenItsPageWaitRunsOut) {
  create();
  auto& roll = record<RollScene>(GameState::Roll);
  GameContext& game = shell.game();
  game.rollScript.loadImage("#\nLine A\n#WAIT 2\nLine B\n#WAIT 1\n", "SIN\\roll.sin");
  shell.setState(GameState::Roll);
  // The qualified call skips virtual dispatch and reaches the scene's own handler; a plain call
  // would land in the recording again and run this hook without end.
  roll.hook = [&](int, int, GameEvent e) {
    // The real handler behind the recording: the scene plays its script.
    if (e == GameEvent::Enter || e == GameEvent::Tick) roll.RollScene::handle(0, 0, e);
  };
  // Entering by setState plays nothing, so Enter is sent by hand; it runs the script up to "#WAIT
  // 2" and starts the first wait.
  shell.dispatch(0, 0, GameEvent::Enter);
  EXPECT_EQ(roll.nextWake(clock.nowMs()), 2000);
  shell.startAnimation();
  advanceVirtualTime(shell, clock, 1500);
  EXPECT_EQ(roll.nextWake(clock.nowMs()), 500);
  const int position = game.rollScript.position();
  // 1500 + 499 = 1999 ms, one short of the wait. The next millisecond turns the page at exactly
  // 2000, unlike the blink, which needs more than its limit.
  advanceVirtualTime(shell, clock, 499);
  EXPECT_EQ(game.rollScript.position(), position) << "the page holds until its wait is over";
  advanceVirtualTime(shell, clock, 1);
  EXPECT_GT(game.rollScript.position(), position);
  EXPECT_EQ(roll.nextWake(clock.nowMs()), 1000) << "the next page's wait";
}

}  // namespace
}  // namespace orvane::testing
