/*
 * Pins down what one tick of the main window does in each game state: which event the state's
 * handler receives, whether the battle map scrolls and whether a frame is shown. The first tests
 * call tick directly on a virtual clock, so time moves when the test says so. The AnimationThread
 * tests run the real thread on the real clock instead; they poll with an upper bound on the tries
 * and reach the window's shared state under its mutex or after the thread has stopped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/game_loop.h"
#include "shell_fixture.h"

namespace orvane::testing {
namespace {

class BattleTickTest : public ShellTest {
 protected:
  // Leaves an idle battle: no unit moving and the player's phase, so a tick sends no event by
  // itself. The view starts at (100, 300), away from the bounds 0 and 230 across and 0 and 600
  // down, so one step in any direction is visible.
  void SetUp() override {
    create();
    window.setState(GameState::Battle);
    window.battleMap.moverIndex = -1;
    window.battleMap.playerPhase = true;
    // Blinking only after 500 ms: keep the clock from reaching it.
    window.battleMap.blinkTime = clock.nowMs();
    window.battleMap.viewX = 100;
    window.battleMap.viewY = 300;
  }
  void at(int x, int y) {
    window.cursorX = x;
    window.cursorY = y;
  }
};

// A cursor position and the step the view is expected to take from it in one tick.
struct EdgeCase {
  int x, y;
  int dx, dy;
};

// The zones are x < 40, 530 < x < 570, y < 40 and y > 560. The right one is a strip with an outer
// end: at x = 569 the view still moves, at 570 it does not, so (600, 10) scrolls up without
// scrolling right.
TEST_F(BattleTickTest, EdgeScrollZonesAreExclusiveAtTheirLimits) {
  const EdgeCase cases[] = {
      {39, 300, -1, 0},  {40, 300, 0, 0},   {531, 300, 1, 0},  {530, 300, 0, 0},
      {569, 300, 1, 0},  {570, 300, 0, 0},  {300, 39, 0, -1},  {300, 40, 0, 0},
      {300, 561, 0, 1},  {300, 560, 0, 0},  {10, 10, -1, -1},  {600, 10, 0, -1},
      {700, 590, 0, 1},  {300, 300, 0, 0},
  };
  for (const EdgeCase& c : cases) {
    // Each case starts from the same view, or the steps of earlier cases would add up.
    window.battleMap.viewX = 100;
    window.battleMap.viewY = 300;
    at(c.x, c.y);
    const int frames = host.framesShown();
    window.tick();
    EXPECT_EQ(window.battleMap.viewX, 100 + c.dx) << c.x << "," << c.y;
    EXPECT_EQ(window.battleMap.viewY, 300 + c.dy) << c.x << "," << c.y;
    // A diagonal step such as (10, 10) moves both axes but shows a single frame, hence 1 and not
    // 2.
    EXPECT_EQ(host.framesShown(), frames + ((c.dx || c.dy) ? 1 : 0)) << c.x << "," << c.y;
  }
  EXPECT_TRUE(calls.empty()) << "no events while no move runs in the player's phase";
}

// At (0, 0) the cursor pulls up and left, at (230, 600) down and right. A clamped step changes
// nothing, so it must not cost a frame either.
TEST_F(BattleTickTest, ViewAtItsBoundsStaysAndIsNotRedrawn) {
  for (auto [vx, vy, x, y] : {std::array{0, 0, 10, 10}, std::array{230, 600, 550, 590}}) {
    window.battleMap.viewX = vx;
    window.battleMap.viewY = vy;
    at(x, y);
    const int frames = host.framesShown();
    window.tick();
    EXPECT_EQ(window.battleMap.viewX, vx);
    EXPECT_EQ(window.battleMap.viewY, vy);
    EXPECT_EQ(host.framesShown(), frames);
  }
}

// The limit is strict: at 500 ms nothing happens, at 501 one frame is shown. The third tick comes
// at the same time as the second and stays quiet, which shows that the blink restarted its timer.
TEST_F(BattleTickTest, BlinkRedrawsOnceEveryHalfSecond) {
  at(300, 300);
  int frames = host.framesShown();
  clock.advance(500);
  window.tick();
  EXPECT_EQ(host.framesShown(), frames) << "500 ms is not yet more than 500";
  clock.advance(1);
  window.tick();
  EXPECT_EQ(host.framesShown(), frames + 1);
  window.tick();
  EXPECT_EQ(host.framesShown(), frames + 1);
}

// With a mover set and the player's phase off, both a move and an enemy step would apply; exactly
// one Tick must arrive. The edge scroll then still runs in the same tick, from 100 to 99.
TEST_F(BattleTickTest, MoveSendsTickAndScrollGoesOnWhateverTheHandlerDid) {
  window.battleMap.moverIndex = 2;
  window.battleMap.playerPhase = false;  // a move wins over the enemy's step
  at(10, 300);
  window.tick();
  EXPECT_EQ(calls, (std::vector<Call>{{3, 10, 300, GameEvent::Tick}}));
  EXPECT_EQ(window.battleMap.viewX, 99);
}

TEST_F(BattleTickTest, EnemyPhaseStepsAndStopsWhenTheBattleWasLeft) {
  window.battleMap.playerPhase = false;
  at(10, 300);
  window.tick();
  EXPECT_EQ(calls, (std::vector<Call>{{3, 10, 300, GameEvent::EnemyStep}}));
  EXPECT_EQ(window.battleMap.viewX, 99);

  // This handler replaces the recording one and leaves the battle in the middle of the tick. The
  // cursor is still in the left zone, so a view that stays at 99 proves the state is looked at
  // again after the handler returns.
  window.setHandler(GameState::Battle, [](MainWindow& w, int, int, GameEvent) {
    w.setState(GameState::AttackScene);
  });
  window.tick();
  EXPECT_EQ(window.battleMap.viewX, 99) << "no scrolling once the state changed";
}

// Stop counts 1 and 2 send a Tick; 0 and 3 send nothing. The cursor was never moved, hence the
// zeros in the expected call.
TEST_F(ShellTest, AttackSceneTicksOnlyWhileTheGaugeRuns) {
  create();
  window.setState(GameState::AttackScene);
  for (int stops = 0; stops <= 3; ++stops) {
    calls.clear();
    window.attackGauge.stopCount = stops;
    window.ctrlHeld = true;  // Ctrl never clicks here
    window.tick();
    if (stops == 1 || stops == 2) {
      EXPECT_EQ(calls, (std::vector<Call>{{4, 0, 0, GameEvent::Tick}})) << stops;
    } else {
      EXPECT_TRUE(calls.empty()) << stops;
    }
  }
}

TEST_F(ShellTest, RollTicksAndCtrlClicksOnlyInScriptScenes) {
  create();
  window.cursorX = 5;
  window.cursorY = 6;
  window.setState(GameState::RollScene);
  window.tick();
  EXPECT_EQ(calls, (std::vector<Call>{{7, 5, 6, GameEvent::Tick}}));

  // These states get no Tick. Without Ctrl a tick is silent, and with it held one tick gives one
  // Click at the cursor.
  for (int s : {0, 1, 2, 5, 6}) {
    calls.clear();
    window.setState(s);
    window.ctrlHeld = false;
    window.tick();
    EXPECT_TRUE(calls.empty()) << s;
    window.ctrlHeld = true;
    window.tick();
    EXPECT_EQ(calls, (std::vector<Call>{{s, 5, 6, GameEvent::Click}})) << s;
  }
}

TEST_F(ShellTest, NoTickAfterClosingBegins) {
  create();
  window.setState(GameState::RollScene);
  window.shutdown();
  window.tick();
  EXPECT_TRUE(calls.empty());
}

// Advancing time does nothing until startAnimation; after it, five units of virtual time give
// exactly five calls.
TEST_F(ShellTest, SteppedAnimationTicksOnlyOnceStarted) {
  create();
  window.setState(GameState::RollScene);
  advanceVirtualTime(window, clock, 5);
  EXPECT_TRUE(calls.empty());
  window.startAnimation();
  advanceVirtualTime(window, clock, 5);
  EXPECT_EQ(calls.size(), 5u);
}

TEST(AnimationThread, TicksUntilStoppedAndIsJoined) {
  GameFiles files(std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path());
  RealClock clock;
  HeadlessHost host;
  // Atomic because the handler counts on the animation thread while the test reads here. It is
  // declared before the window, so it outlives the handler that refers to it.
  std::atomic<int> ticks{0};
  {
    MainWindow window(files, clock, host, MainWindow::AnimationMode::Thread);
    window.setHandler(GameState::RollScene, [&](MainWindow&, int, int, GameEvent e) {
      if (e == GameEvent::Tick) ++ticks;
    });
    ASSERT_TRUE(window.create());
    window.setState(GameState::RollScene);
    window.startAnimation();
    window.startAnimation();  // once only
    // Ends as soon as three ticks are seen; the 2000 tries keep a dead thread from hanging the
    // test.
    for (int i = 0; i < 2000 && ticks < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(ticks.load(), 3);
    window.stopAnimation();
    const int after = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ticks.load(), after) << "no tick after the thread was joined";
  }
  // The window's destructor joins a thread that is still running, too.
  {
    MainWindow window(files, clock, host, MainWindow::AnimationMode::Thread);
    ASSERT_TRUE(window.create());
    window.startAnimation();
  }
}

// Checks both ways an idle battle's thread gets going again: by itself when the blink is due, and
// through handleInput before that.
TEST(AnimationThread, IdleBattleWakesForInputAndBlinksOnTime) {
  GameFiles files(std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path());
  RealClock clock;
  HeadlessHost host;
  MainWindow window(files, clock, host, MainWindow::AnimationMode::Thread);
  ASSERT_TRUE(window.create());
  {
    std::lock_guard lock(window.mutex);
    window.setState(GameState::Battle);
    window.battleMap.viewX = 100;
    window.battleMap.viewY = 300;
    window.cursorX = 300;
    window.cursorY = 300;
    window.battleMap.blinkTime = clock.nowMs();
  }
  window.startAnimation();
  // The first blink comes after half a second, although no input wakes the thread.
  const int frames = host.framesShown();
  // The bound of at least three seconds leaves ample room for a blink due after half a second.
  for (int i = 0; i < 3000 && host.framesShown() == frames; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GT(host.framesShown(), frames);
  {
    std::lock_guard lock(window.mutex);
    EXPECT_EQ(window.battleMap.viewX, 100) << "the cursor rests mid-map";
  }
  // Moving into the left zone starts the scroll at once.
  InputEvent move;
  move.type = InputEvent::Type::MouseMove;
  move.x = 10;
  move.y = 300;
  window.handleInput(move);
  bool scrolled = false;
  // About 200 ms of tries, shorter than the half second to the next blink, so a scroll that waited
  // for that blink would normally come too late. The lock is taken after the sleep and dropped at
  // the end of each round, which leaves the thread time to take the mutex.
  for (int i = 0; i < 200 && !scrolled; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::lock_guard lock(window.mutex);
    scrolled = window.battleMap.viewX < 100;
  }
  EXPECT_TRUE(scrolled);
  window.stopAnimation();
}

}  // namespace
}  // namespace orvane::testing
