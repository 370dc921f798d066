/*
 * Drives a shell through direct calls and made-up input events, then checks which state it is in,
 * which events reached the scenes and how many frames were shown. The tests share the fixture's
 * shell, host, clock and calls list, where recorded events appear as state, x, y and event. The
 * shell has to be created before input is sent, and the fixture's create() leaves calls empty, so
 * later expectations list just what the test itself caused. Scenes are replaced by recordings or
 * lambdas where order matters, and by the real ones for the overlay answers. Timer tests advance a
 * virtual clock instead of waiting.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>

#include "scenes/install_scenes.h"
#include "shell/game_loop.h"
#include "scenes/battle/battle_scene.h"
#include "../support/shell_fixture.h"

namespace orvane::testing {
namespace {

using Type = InputEvent::Type;

// Calls shell.create() directly so that the Enter sent on creation stays in calls. The cursor has
// not moved yet, hence the point 0, 0 in state 0.
TEST_F(ShellTest, CreationEntersLogoAtTheCursor) {
  const BattleScene& battle = record<BattleScene>(GameState::Battle);
  ASSERT_TRUE(shell.create());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (Call{0, 0, 0, GameEvent::Enter}));
  EXPECT_TRUE(shell.game().display.created());
  EXPECT_EQ(&battle.mapCanvas().display(), &shell.game().display);
  // The shared battle map has to point at the canvas of the very scene that was installed, so
  // addresses are compared, not contents.
  EXPECT_EQ(shell.game().battleMap.canvas, &battle.mapCanvas());
}

TEST_F(ShellTest, DisplayFailureShowsTheBoxAndFails) {
  // A display that already exists cannot be created again: the creation step fails.
  ASSERT_TRUE(shell.game().display.create());
  EXPECT_FALSE(shell.create());
  ASSERT_EQ(host.messages().size(), 1u);
  // The title reads "Confirm" and the text "DirectDraw initialisation failed."
  EXPECT_EQ(host.messages()[0].title, "确认");
  EXPECT_EQ(host.messages()[0].text, "DirectDraw 初始化失败。");
  EXPECT_TRUE(calls.empty()) << "no state is entered after a failed creation";
}

// setState only changes the current state and sends no event. That is why the Title handler
// dispatches Enter itself, and why the Story handler runs inside it: 1 on the click, 2 from the
// nested Enter, 11 once that has returned.
TEST_F(ShellTest, SwitchingRunsTheNewHandlerNestedAndOutOfRangeStatesSwallow) {
  create();
  std::vector<int> order;
  setHandler(GameState::Title, [&](int, int, GameEvent e) {
    order.push_back(1);
    if (e == GameEvent::Click) {
      shell.setState(GameState::Story);
      shell.dispatch(shell.game().cursorX, shell.game().cursorY, GameEvent::Enter);
      order.push_back(11);  // after the nested Story handler returned
    }
  });
  setHandler(GameState::Story, [&](int, int, GameEvent e) {
    order.push_back(e == GameEvent::Enter ? 2 : 20);
  });
  shell.setState(GameState::Title);
  shell.game().cursorX = 7;
  shell.dispatch(5, 6, GameEvent::Click);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 11}));
  EXPECT_EQ(shell.state(), 2);

  order.clear();
  // The states run from 0 to 7, so -1 and 8 lie just outside either end. The order list was
  // cleared first, so a handler reached by mistake would leave an entry.
  for (int bad : {-1, 8, 100}) {
    shell.setState(bad);
    shell.dispatch(1, 1, GameEvent::Click);
  }
  shell.setState(GameState::Story);
  // A state in range with a null handler swallows events in the same way.
  setHandler(GameState::Story, nullptr);
  shell.dispatch(1, 1, GameEvent::Click);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(calls.empty());
}

// Unlike a direct setState and dispatch, requestSwitch only notes the switch, and the shell
// carries it out once the handler has returned. The order is therefore 1, 11, 2 rather than 1, 2,
// 11.
TEST_F(ShellTest, ASwitchIsMadeAfterTheHandlerThatAskedReturnsAtTheCursor) {
  create();
  std::vector<int> order;
  bool pendingWhileAsking = false;
  setHandler(GameState::Title, [&](int, int, GameEvent e) {
    order.push_back(1);
    if (e != GameEvent::Click) return;
    EXPECT_TRUE(shell.requestSwitch(GameState::Story, GameEvent::Enter));
    pendingWhileAsking = shell.switchPending();
    order.push_back(11);  // still before the story's Enter
  });
  setHandler(GameState::Story, [&](int x, int y, GameEvent e) {
    order.push_back(e == GameEvent::Enter ? 2 : 20);
    calls.push_back({2, x, y, e});
  });
  shell.setState(GameState::Title);
  // The move and the press use different points, so the Enter at 7, 8 can only have come from the
  // cursor. The move itself is not dispatched to the scene, or order would hold a second 1.
  input(Type::MouseMove, 7, 8);
  input(Type::LeftDown, 5, 6);
  EXPECT_EQ(order, (std::vector<int>{1, 11, 2}));
  EXPECT_TRUE(pendingWhileAsking);
  EXPECT_FALSE(shell.switchPending());
  EXPECT_EQ(shell.state(), 2);
  EXPECT_EQ(calls.back(), (Call{2, 7, 8, GameEvent::Enter})) << "the switch's event at the cursor";
}

// The click gives 3, the attack's Enter 4, the battle's Resume 3 again, and only then does the
// callback add 33. Running it straight after the attack's Enter would give 3, 4, 33, 3.
TEST_F(ShellTest, AfterwardsRunsOnceTheNextSceneAndWhatItLedToAreDone) {
  create();
  std::vector<int> order;
  setHandler(GameState::Battle, [&](int, int, GameEvent e) {
    order.push_back(3);
    // Only the click asks for a switch. Without this test the Resume would ask again and the two
    // scenes would hand over to each other without end.
    if (e == GameEvent::Click) {
      shell.requestSwitch(GameState::Attack, GameEvent::Enter, [&] { order.push_back(33); });
    }
  });
  // The attack scene hands straight back: the battle's afterwards waits for that, too.
  setHandler(GameState::Attack, [&](int, int, GameEvent e) {
    order.push_back(4);
    if (e == GameEvent::Enter) shell.requestSwitch(GameState::Battle, GameEvent::Resume);
  });
  shell.setState(GameState::Battle);
  shell.dispatch(0, 0, GameEvent::Click);
  EXPECT_EQ(order, (std::vector<int>{3, 4, 3, 33}));
  EXPECT_EQ(shell.state(), 3);
}

TEST_F(ShellTest, ScenesHandingOverWithoutEndAreStoppedOncePerEvent) {
  create();
  int refused = 0;
  auto handOver = [&](GameState next) {
    // next is captured by value because the parameter is gone once handOver returns, while the
    // lambda lives on as a handler.
    return [&, next](int, int, GameEvent) {
      if (!shell.requestSwitch(next, GameEvent::Enter)) ++refused;
    };
  };
  setHandler(GameState::Story, handOver(GameState::Repair));
  setHandler(GameState::Repair, handOver(GameState::Story));
  shell.setState(GameState::Story);
  ::testing::internal::CaptureStderr();
  shell.dispatch(0, 0, GameEvent::Click);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // Odd switches enter Repair and even ones Story, so the 64th enters Story, whose own request,
  // the 65th, is the one refused.
  EXPECT_EQ(refused, 1) << "the game waits in the scene that met the limit";
  EXPECT_NE(errors.find("switched scenes 64 times"), std::string::npos) << errors;
  // One newline means the limit is reported once, not for each switch.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  // 64 switches from Story: the 64th entered Story again.
  EXPECT_EQ(shell.state(), static_cast<int>(GameState::Story));
  // The next event counts afresh.
  ::testing::internal::CaptureStderr();
  shell.dispatch(0, 0, GameEvent::Click);
  ::testing::internal::GetCapturedStderr();
  // Another full round of 64 switches ran and ended in one more refusal. Had the count carried
  // over, the limit would have been met at the first request.
  EXPECT_EQ(refused, 2);
  EXPECT_FALSE(shell.switchPending());
}

// Where the overlays may open is the current scene's answer; the battle's depends on its phase.
TEST_F(ShellTest, TheCurrentSceneTellsWhereTheOverlaysMayOpen) {
  // The real scenes are needed here, since the answer comes from the scene's own code.
  shell.setScenes(makeScenes(shell.game()));
  create();
  BattleMap& map = shell.game().battleMap;
  const struct {
    GameState state;
    // These two fields decide only the battle rows. The other rows hold the values that give
    // PlayerPhase in battle, which shows that those scenes do not look at them.
    bool playerPhase;
    int mover;
    ComfortPlace place;
  } cases[] = {
      {GameState::Logo, true, -1, ComfortPlace::Elsewhere},
      {GameState::Title, true, -1, ComfortPlace::Title},
      {GameState::Story, true, -1, ComfortPlace::Script},
      {GameState::Repair, true, -1, ComfortPlace::Script},
      {GameState::Conversation, true, -1, ComfortPlace::Script},
      {GameState::Roll, true, -1, ComfortPlace::Elsewhere},
      {GameState::Attack, true, -1, ComfortPlace::Elsewhere},
      {GameState::Battle, true, -1, ComfortPlace::PlayerPhase},
      {GameState::Battle, true, 2, ComfortPlace::Elsewhere},   // a ship moves
      {GameState::Battle, false, -1, ComfortPlace::Elsewhere}, // the enemy's phase
  };
  for (const auto& c : cases) {
    shell.setState(c.state);
    map.playerPhase = c.playerPhase;
    map.moverIndex = c.mover;
    EXPECT_EQ(shell.comfortPlace(), c.place) << static_cast<int>(c.state) << " " << c.mover;
  }
  shell.setState(-1);
  EXPECT_EQ(shell.comfortPlace(), ComfortPlace::Elsewhere) << "no scene";
}

// The battle's status unit reaches the overlays only with the read-out on.
TEST_F(ShellTest, TheReadOutShowsWhatTheSceneNamesOnlyWhileItIsOn) {
  shell.setScenes(makeScenes(shell.game()));
  create();
  shell.setState(GameState::Battle);
  shell.game().statusPanel.statusUnit = &shell.game().battleMap.units[4];
  EXPECT_EQ(shell.overlayScene().statusUnit, nullptr);
  shell.comfortOptions.battleReadout = true;
  EXPECT_EQ(shell.overlayScene().statusUnit, &shell.game().battleMap.units[4]);
  // The read-out is still on and statusUnit still set, so the null can only come from the change
  // of scene.
  shell.setState(GameState::Story);
  EXPECT_EQ(shell.overlayScene().statusUnit, nullptr) << "the story names no unit";
  shell.game().statusPanel.statusUnit = nullptr;
}

TEST_F(ShellTest, PressesDispatchAtTheirPointWithoutMovingTheCursor) {
  create();
  input(Type::MouseMove, 30, 40);
  input(Type::LeftDown, 100, 200);
  input(Type::RightDown, 300, 400);
  EXPECT_EQ(calls, (std::vector<Call>{{0, 100, 200, GameEvent::Click},
                                      {0, 300, 400, GameEvent::RightClick}}));
  EXPECT_EQ(shell.game().cursorX, 30);
  EXPECT_EQ(shell.game().cursorY, 40);
}

TEST_F(ShellTest, ReturnClicksAtTheLastMousePosition) {
  create();
  shell.setState(GameState::Story);
  input(Type::MouseMove, 123, 456);
  input(Type::LeftDown, 1, 2);  // a press elsewhere does not move the cursor
  // Drops the click recorded for the press at 1, 2, leaving only the one that Return makes.
  calls.clear();
  press(Key::Return);
  EXPECT_EQ(calls, (std::vector<Call>{{2, 123, 456, GameEvent::Click}}));
}

// A new shell is built for each state because quitRequested stays set after Escape, and with a
// shared shell the later states would pass without being tested. The host and clock are declared
// before the shell and so outlive it.
TEST_F(ShellTest, EscapeEndsTheRunFromEveryState) {
  for (int s = 0; s < kGameStateCount; ++s) {
    HeadlessHost h;
    VirtualClock c;
    GameShell fresh(files, c, h);
    ASSERT_TRUE(fresh.create());
    fresh.setState(s);
    InputEvent esc;
    esc.type = Type::KeyDown;
    esc.key = Key::Escape;
    fresh.handleInput(esc);
    EXPECT_TRUE(fresh.game().quitRequested) << "state " << s;
    EXPECT_TRUE(fresh.runEnded()) << "state " << s;
  }
}

TEST_F(ShellTest, CtrlKeySetsAndClearsCtrlHeld) {
  create();
  press(Key::Control);
  EXPECT_TRUE(shell.game().ctrlHeld);
  // Releasing some other key must not end the hold; only Control's own release does.
  input(Type::KeyUp, 0, 0, Key::Return);
  EXPECT_TRUE(shell.game().ctrlHeld);
  input(Type::KeyUp, 0, 0, Key::Control);
  EXPECT_FALSE(shell.game().ctrlHeld);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ShellTest, CloseShutsDownAndEndsTheRun) {
  create();
  input(Type::Close);
  EXPECT_TRUE(shell.game().quitRequested);
  EXPECT_TRUE(shell.runEnded());
  EXPECT_FALSE(shell.game().display.created());
  input(Type::Close);  // a second close (SDL sends two) is harmless
  EXPECT_FALSE(shell.game().display.created());
}

TEST_F(ShellTest, ExposePresentsTheFrame) {
  create();
  const int before = host.framesShown();
  input(Type::Expose);
  EXPECT_EQ(host.framesShown(), before + 1);
  ASSERT_NE(host.lastFrame(), nullptr);
  EXPECT_EQ(host.lastFrame()->w, 800);
  EXPECT_EQ(host.lastFrame()->h, 600);
}

// Arrow keys and the wheel scroll the battle view by 20 within 0..230 and 0..600.
struct ScrollCase {
  const char* name;
  int startX, startY;
  InputEvent event;
  int endX, endY;
};

InputEvent key(Key k) {
  InputEvent e;
  e.type = Type::KeyDown;
  e.key = k;
  return e;
}
// Only the sign of d matters: 3 scrolls up by a single step of 20, from 100 to 80, and 0 does
// nothing.
InputEvent wheelBy(int d) {
  InputEvent e;
  e.type = Type::Wheel;
  e.wheel = d;
  return e;
}

// A step that would pass a bound is cut short: 220 + 20 gives 230, and 10 - 20 gives 0. The view
// is set afresh for each case, so the cases do not depend on their order.
TEST_F(ShellTest, ArrowsAndWheelScrollTheBattleViewWithinBounds) {
  const ScrollCase cases[] = {
      {"left", 100, 100, key(Key::Left), 80, 100},
      {"left stops at 0", 10, 100, key(Key::Left), 0, 100},
      {"left at 0", 0, 100, key(Key::Left), 0, 100},
      {"right", 100, 100, key(Key::Right), 120, 100},
      {"right stops at 230", 220, 100, key(Key::Right), 230, 100},
      {"right at 230", 230, 100, key(Key::Right), 230, 100},
      {"up", 0, 100, key(Key::Up), 0, 80},
      {"up at 0", 0, 0, key(Key::Up), 0, 0},
      {"down stops at 600", 0, 590, key(Key::Down), 0, 600},
      {"down at 600", 0, 600, key(Key::Down), 0, 600},
      {"wheel up", 0, 100, wheelBy(3), 0, 80},
      {"wheel down", 0, 100, wheelBy(-1), 0, 120},
      {"wheel down at 600", 0, 600, wheelBy(-1), 0, 600},
      {"wheel zero", 0, 100, wheelBy(0), 0, 100},
  };
  create();
  record<BattleScene>(GameState::Battle);
  shell.setState(GameState::Battle);
  for (const ScrollCase& c : cases) {
    shell.game().battleMap.viewX = c.startX;
    shell.game().battleMap.viewY = c.startY;
    const int frames = host.framesShown();
    shell.handleInput(c.event);
    EXPECT_EQ(shell.game().battleMap.viewX, c.endX) << c.name;
    EXPECT_EQ(shell.game().battleMap.viewY, c.endY) << c.name;
    // At a bound the view stays put and no frame may be shown, while a shortened step still counts
    // as a change.
    const bool changed = c.endX != c.startX || c.endY != c.startY;
    EXPECT_EQ(host.framesShown(), frames + (changed ? 1 : 0)) << c.name << ": redraw only after a change";
  }
  // The shell scrolls by itself; neither arrows nor wheel reach the scene as events.
  EXPECT_TRUE(calls.empty());
}

TEST_F(ShellTest, ArrowsAndWheelDoNothingOutsideBattle) {
  create();
  record<BattleScene>(GameState::Battle);
  // Every state but 3, the battle. The view starts at 100, 100, away from all bounds, so a step in
  // any direction would show.
  for (int s : {0, 1, 2, 4, 5, 6, 7}) {
    shell.setState(s);
    shell.game().battleMap.viewX = 100;
    shell.game().battleMap.viewY = 100;
    const int frames = host.framesShown();
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) shell.handleInput(key(k));
    shell.handleInput(wheelBy(1));
    shell.handleInput(wheelBy(-1));
    EXPECT_EQ(shell.game().battleMap.viewX, 100) << "state " << s;
    EXPECT_EQ(shell.game().battleMap.viewY, 100) << "state " << s;
    EXPECT_EQ(host.framesShown(), frames) << "state " << s;
  }
}

// Nothing fires at 999 ms, the first event comes at 1000 and the second at 2000. Once the timer is
// killed, five more periods add nothing, and -1 says that no timer is waiting.
TEST_F(ShellTest, TimerFiresEveryPeriodAtTheCursorUntilKilled) {
  create();
  shell.game().cursorX = 11;
  shell.game().cursorY = 22;
  shell.setTimer(1, 1000);
  advanceVirtualTime(shell, clock, 999);
  EXPECT_TRUE(calls.empty());
  advanceVirtualTime(shell, clock, 1);
  EXPECT_EQ(calls, (std::vector<Call>{{0, 11, 22, GameEvent::Timer}}));
  advanceVirtualTime(shell, clock, 1000);
  EXPECT_EQ(calls.size(), 2u);
  shell.killTimer(1);
  advanceVirtualTime(shell, clock, 5000);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(shell.msUntilNextTimer(), -1);
}

TEST_F(ShellTest, TimerKilledByItsOwnHandlerFiresOnce) {
  create();
  int fired = 0;
  setHandler(GameState::Logo, [&](int, int, GameEvent e) {
    if (e != GameEvent::Timer) return;
    ++fired;
    shell.killTimer(1);
  });
  shell.setTimer(1, 1000);
  // Three periods pass in one call, so the timer would fire three times if the kill made inside
  // the handler did not take effect at once.
  advanceVirtualTime(shell, clock, 3000);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace orvane::testing
