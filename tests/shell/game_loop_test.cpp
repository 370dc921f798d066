// The game loop in a window: it ticks while something moves, sleeps while nothing does, and
// stops ticking when the run ends. Real time, a scripted host, the real scenes recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "../support/shell_fixture.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/roll_scene.h"
#include "scenes/story_scene.h"
#include "shell/game_loop.h"

namespace orvane::testing {
namespace {

// The windowed loop's host: frames in memory, input from the test's `next` (asked at every
// wait), and otherwise a real sleep of the time the loop asked to wait, in small slices so
// that input the test decides on arrives in time.
class ScriptedHost final : public WindowHost {
 public:
  std::function<bool(InputEvent&)> next;
  std::vector<int> timeouts;  // every wait the loop asked for

  void showFrame(const SDL_Surface& frame) override { screen.showFrame(frame); }
  SDL_Surface* lastFrame() override { return screen.lastFrame(); }
  void messageBox(const std::string& title, const std::string& text) override {
    screen.messageBox(title, text);
  }
  bool waitInput(InputEvent& event, int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      if (next && next(event)) return true;
      const auto waited = std::chrono::steady_clock::now() - start;
      if (timeoutMs >= 0 && waited >= std::chrono::milliseconds(timeoutMs)) return false;
      if (waited > std::chrono::seconds(10)) return false;  // a test gone wrong still ends
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  HeadlessHost screen;
};

InputEvent keyDown(Key key) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.key = key;
  return e;
}

// The shell on the real clock and the scripted host, as the program's loop drives it.
using WindowedRig = ShellRig<RealClock, ScriptedHost>;
const ShellSetup kWindowedSetup{.audio = Audio::Silent};

TEST(WindowedLoop, TicksUntilTheRunEndsAndNoMore) {
  std::vector<Call> calls;
  int ticks = 0;
  {
    WindowedRig rig(kWindowedSetup);
    GameShell& shell = rig.shell;
    ScriptedHost& host = rig.host;
    auto roll = std::make_unique<Recording<RollScene>>(calls, 7, shell.game());
    roll->hook = [&](int, int, GameEvent e) {
      if (e == GameEvent::Tick) ++ticks;
    };
    shell.setScene(GameState::Roll, std::move(roll));
    ASSERT_TRUE(shell.create());
    shell.setState(GameState::Roll);
    shell.startAnimation();
    shell.startAnimation();  // once only
    host.next = [&](InputEvent& e) {
      if (ticks < 3) return false;
      e = keyDown(Key::Escape);
      return true;
    };
    runWindowed(shell, host, nullptr);
    EXPECT_GE(ticks, 3);
    const int after = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ticks, after) << "no tick after the loop has ended";
  }
  // A shell whose animation started but never ran goes away cleanly, too.
  {
    WindowedRig rig(kWindowedSetup);
    GameShell& shell = rig.shell;
    ASSERT_TRUE(shell.create());
    shell.startAnimation();
  }
}

TEST(WindowedLoop, IdleBattleSleepsWakesForInputAndBlinksOnTime) {
  std::vector<Call> calls;
  WindowedRig rig(kWindowedSetup);
  GameShell& shell = rig.shell;
  RealClock& clock = rig.clock;
  ScriptedHost& host = rig.host;
  shell.setScene(GameState::Battle,
                  std::make_unique<Recording<BattleScene>>(calls, 3, shell.game()));
  ASSERT_TRUE(shell.create());
  shell.setState(GameState::Battle);
  shell.game().battleMap.viewX = 100;
  shell.game().battleMap.viewY = 300;
  shell.game().cursorX = 300;
  shell.game().cursorY = 300;
  shell.game().battleMap.blinkTime = clock.nowMs();
  shell.startAnimation();

  // The first blink comes after half a second, although no input wakes the loop; then the
  // mouse moves into the left zone and the scroll starts at once.
  const int frames = host.screen.framesShown();
  int blinkedAtWait = -1;
  bool moved = false;
  std::uint32_t movedAt = 0;
  bool scrolled = false;
  host.next = [&](InputEvent& e) {
    if (blinkedAtWait < 0 && host.screen.framesShown() > frames) {
      blinkedAtWait = static_cast<int>(host.timeouts.size());
      EXPECT_EQ(shell.game().battleMap.viewX, 100) << "the cursor rests mid-map";
    }
    if (blinkedAtWait >= 0 && !moved) {
      moved = true;
      movedAt = clock.nowMs();
      e.type = InputEvent::Type::MouseMove;
      e.x = 10;
      e.y = 300;
      return true;
    }
    if (moved && shell.game().battleMap.viewX < 100) scrolled = true;
    if (scrolled || (moved && clock.nowMs() - movedAt > 200)) {
      e = keyDown(Key::Escape);
      return true;
    }
    if (clock.nowMs() - shell.game().battleMap.blinkTime > 3000) {  // no blink: give up
      e = keyDown(Key::Escape);
      return true;
    }
    return false;
  };
  runWindowed(shell, host, nullptr);
  EXPECT_GE(blinkedAtWait, 0) << "the sprites blinked";
  EXPECT_TRUE(scrolled);
  // Half a second of an idle battle is a handful of waits, not one a millisecond.
  EXPECT_LE(blinkedAtWait, 5);
}

TEST(WindowedLoop, StillSceneWaitsForInputAlone) {
  std::vector<Call> calls;
  WindowedRig rig(kWindowedSetup);
  GameShell& shell = rig.shell;
  ScriptedHost& host = rig.host;
  shell.setScene(GameState::Story,
                  std::make_unique<Recording<StoryScene>>(calls, 2, shell.game()));
  ASSERT_TRUE(shell.create());
  shell.setState(GameState::Story);
  shell.startAnimation();
  // Ctrl held fast-forwards: a tick every millisecond.
  shell.game().ctrlHeld = true;
  EXPECT_EQ(shell.msUntilWake(), 0);
  shell.game().ctrlHeld = false;

  int waits = 0;
  host.next = [&](InputEvent& e) {
    if (++waits < 3) return false;
    e = keyDown(Key::Escape);
    return true;
  };
  runWindowed(shell, host, nullptr);
  ASSERT_FALSE(host.timeouts.empty());
  EXPECT_EQ(host.timeouts.front(), -1) << "nothing moves in a story text: no timeout at all";
}

}  // namespace
}  // namespace orvane::testing
