/*
 * Feeds game controller events to a headless shell and holds the outcome against what the mouse
 * and the keys do. Events go in directly through pad(), or as replay text through play(), which
 * parses the text and lets virtual time pass for its waits. Scenes record what they receive in
 * calls, so a test clears calls before a step it wants to see alone. The button table runs through
 * one parameterised test, and the last test checks the parser without a shell.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "../support/shell_fixture.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/title_scene.h"
#include "shell/game_loop.h"
#include "shell/replay_runner.h"
#include "shell/state_json.h"

namespace orvane::testing {
namespace {

using What = PadEvent::What;

class PadShellTest : public ShellTest {
 protected:
  // Fills in all the pad fields whatever the event is, so a button event also carries LeftX and 0.
  // The shell handles the event before this returns.
  void pad(What what, PadButton button = PadButton::A, PadAxis axis = PadAxis::LeftX, int value = 0) {
    InputEvent e;
    e.type = InputEvent::Type::Pad;
    e.pad.what = what;
    e.pad.button = button;
    e.pad.axis = axis;
    e.pad.value = value;
    shell.handleInput(e);
  }
  void padPress(PadButton button) {
    pad(What::Down, button);
    pad(What::Up, button);
  }
  void padAxis(PadAxis axis, int value) { pad(What::Axis, PadButton::A, axis, value); }
  // Runs the game's replay lines to their end.
  void play(const char* text) {
    const ReplayParseResult parsed = parseReplay(text, "pad.replay");
    // A failed ASSERT returns from play() only; the calling test carries on with the replay not
    // run.
    ASSERT_FALSE(parsed.error) << *parsed.error;
    // The runner stops at each wait, which the loop spends on the virtual clock before resuming.
    // An empty result means the commands are used up.
    ReplayRunner runner(shell, host, parsed.commands, "pad.replay");
    while (auto wait = runner.runUntilWait()) advanceVirtualTime(shell, clock, *wait);
  }
};

// Reads one pixel as 0xRRGGBB. SDL_GetRGB goes through the surface's own format, so the expected
// colours don't depend on its channel order. x and y must lie inside the surface.
std::uint32_t pixel(SDL_Surface* surface, int x, int y) {
  EXPECT_NE(surface, nullptr);
  if (surface == nullptr) return 0;
  EXPECT_EQ(surface->format->BytesPerPixel, 4);
  // The pitch is the row length in bytes and may include padding, so the row is found in bytes
  // first and only then indexed in whole 4-byte pixels.
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[x], surface->format, &r, &g, &b);
  return (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
}

TEST_F(PadShellTest, APressAtTheCursorIsAClickThereInTheSameCall) {
  create();
  shell.setState(GameState::Title);
  input(InputEvent::Type::MouseMove, 200, 150);
  input(InputEvent::Type::LeftDown, 200, 150);
  // Kept as the reference: the pad press below must produce the same calls with the same
  // coordinates.
  const std::vector<Call> byMouse = calls;
  nlohmann::json mouseState = stateJson(shell);
  calls.clear();

  pad(What::Down, PadButton::A);  // no time passes between the press and the check
  EXPECT_EQ(calls, byMouse);
  nlohmann::json padState = stateJson(shell);
  EXPECT_EQ(padState["cursor"], (nlohmann::json{{"x", 200}, {"y", 150}}));
  EXPECT_EQ(mouseState["cursor"], nullptr);
  // The cursor is the one entry meant to differ, null after the mouse and (200, 150) after the
  // pad, so it is taken out before the rest of the two states is compared.
  mouseState.erase("cursor");
  padState.erase("cursor");
  EXPECT_EQ(padState, mouseState);
  // Its release makes nothing of its own.
  calls.clear();
  pad(What::Up, PadButton::A);
  EXPECT_TRUE(calls.empty());
}

// One row of the button table: the replay to play in the given state, and a predicate that judges
// the shell and the recorded calls afterwards.
struct ButtonCase {
  const char* replay;
  GameState state;
  bool confirmQuit;
  std::function<bool(GameShell&, const std::vector<Call>&)> done;
  const char* what;
};

const ButtonCase kButtonCases[] = {
    {"pad b", GameState::Title, false,
     [](GameShell&, const std::vector<Call>& calls) {
       // Compares the whole list, so an extra event fails the case too. The 1 is the Title state's
       // number, and (0, 0) is where the test put the mouse.
       return calls == std::vector<Call>{{1, 0, 0, GameEvent::RightClick}};
     },
     "B is a right press"},
    {"pad start", GameState::Title, false,
     [](GameShell& shell, const std::vector<Call>&) { return shell.comfort().helpOpen(); },
     "Start opens the help"},
    {"pad leftshoulder", GameState::Story, false,
     [](GameShell& shell, const std::vector<Call>&) { return shell.comfort().backlogOpen(); },
     "the left shoulder opens the backlog"},
    {"pad back", GameState::Title, false,
     [](GameShell& shell, const std::vector<Call>&) {
       return shell.runEnded() && shell.game().quitRequested;
     },
     "Back is Esc"},
    {"pad back", GameState::Title, true,
     [](GameShell& shell, const std::vector<Call>&) {
       return shell.comfort().askingToQuit() && !shell.runEnded();
     },
     "Back asks first with confirm_quit"},
    {"pad x\npadaxis righttrigger 32767", GameState::Story, false,
     [](GameShell& shell, const std::vector<Call>&) { return shell.game().ctrlHeld; },
     "the right trigger holds Ctrl"},
    {"pad x\npadaxis righttrigger 32767\npadaxis triggerright 0", GameState::Story, false,
     [](GameShell& shell, const std::vector<Call>&) { return !shell.game().ctrlHeld; },
     "and lets it go"},
    {"pad dpright\npad dpdown", GameState::Title, false,
     [](GameShell& shell, const std::vector<Call>&) {
       // One press moves the cursor 8 pixels along its own axis, so right and then down lead from
       // (0, 0) to (8, 8).
       return shell.game().cursorX == 8 && shell.game().cursorY == 8;
     },
     "the d-pad moves the cursor as the mouse does"},
    {"pad start\npad b", GameState::Title, false,
     [](GameShell& shell, const std::vector<Call>& calls) {
       // The empty list matters as much as the closed help: a right click passed on to the scene
       // would have been recorded.
       return !shell.comfort().helpOpen() && calls.empty();
     },
     "B closes the help and reaches nothing behind it"},
};

// GoogleTest finds this overload by argument lookup and names a failing case by its text instead
// of dumping the struct's bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.what; }

class PadButtonTest : public PadShellTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PadButtonTest, DoesWhatTheKeysAndTheMouseDo) {
  const ButtonCase& c = GetParam();
  shell.comfortOptions.confirmQuit = c.confirmQuit;
  create();
  // The recording scene says where the overlays open, as the title and the story do.
  const int state = static_cast<int>(c.state);
  setHandler(c.state, [this, state](int x, int y, GameEvent e) { calls.push_back({state, x, y, e}); },
             c.state == GameState::Title ? ComfortPlace::Title : ComfortPlace::Script);
  shell.setState(c.state);
  // Gives each row the same starting point; the expected coordinates in the table count from (0,
  // 0).
  input(InputEvent::Type::MouseMove, 0, 0);
  play(c.replay);
  EXPECT_TRUE(c.done(shell, calls)) << c.what;
}

// Each row becomes a test with its own fixture, so a help page or quit question opened by one row
// can't carry over to the next.
INSTANTIATE_TEST_SUITE_P(PadButtons, PadButtonTest, ::testing::ValuesIn(kButtonCases));

TEST_F(PadShellTest, RightStickScrollsTheBattleMapAsTheArrowsDo) {
  create();
  record<BattleScene>(GameState::Battle);
  shell.setState(GameState::Battle);
  shell.game().battleMap.viewX = 300;
  press(Key::Right);
  const int byArrow = shell.game().battleMap.viewX;
  // Without this check, an arrow key that scrolled nothing would let a dead stick pass the
  // comparison below.
  ASSERT_NE(byArrow, 300);
  shell.game().battleMap.viewX = 300;
  // There is no wait between the push and the return to 0, so the push itself must scroll, by
  // exactly one arrow step.
  play("pad x\npadaxis rightx 32767\npadaxis rightx 0");
  EXPECT_EQ(shell.game().battleMap.viewX, byArrow);
}

TEST_F(PadShellTest, StickMovesTheCursorWithTheGamesMilliseconds) {
  create();
  shell.setState(GameState::Title);
  input(InputEvent::Type::MouseMove, 100, 100);
  EXPECT_NE(shell.msUntilWake(), 0);
  play("pad x\npadaxis leftx 32767\nwait 100");
  EXPECT_EQ(shell.msUntilWake(), 0);  // the loop must step every millisecond now
  // The speed counts pixels per second, and 100 ms is a tenth of one: the cursor gains 60 pixels
  // and stands at 160.
  EXPECT_EQ(shell.game().cursorX, 100 + kDefaultPadCursorSpeed / 10);
  EXPECT_EQ(shell.game().cursorY, 100);
  // With the stick back at rest another 100 ms must add nothing, so x is still 160.
  play("padaxis leftx 0\nwait 100");
  EXPECT_EQ(shell.game().cursorX, 160);
  EXPECT_EQ(stateJson(shell)["cursor"], (nlohmann::json{{"x", 160}, {"y", 100}}));
}

TEST_F(PadShellTest, CursorIsInTheWindowsPictureOnlyAndGoesWhenTheMouseMoves) {
  create();
  shell.setState(GameState::Title);
  shell.paintFrame();
  input(InputEvent::Type::MouseMove, 300, 200);
  // Sampled before the arrow is shown, two rows below the cursor position. It serves as the
  // reference for the untouched game frame and for the picture once the arrow has gone.
  const std::uint32_t behind = pixel(shell.gameFrame(), 301, 202);
  EXPECT_EQ(pixel(shell.windowPicture(), 301, 202), behind);

  padPress(PadButton::X);
  // The arrow's white inside and its black edge, in the picture; the game's frame untouched.
  EXPECT_EQ(pixel(shell.windowPicture(), 301, 202), 0xFFFFFFu);
  EXPECT_EQ(pixel(shell.windowPicture(), 300, 202), 0x000000u);
  EXPECT_EQ(pixel(shell.gameFrame(), 301, 202), behind);

  input(InputEvent::Type::MouseMove, 500, 400);
  EXPECT_EQ(pixel(shell.windowPicture(), 301, 202), behind);
  EXPECT_EQ(stateJson(shell)["cursor"], nullptr);
}

TEST_F(PadShellTest, SwitchedOffPadsReachNothing) {
  create();
  shell.setState(GameState::Title);
  shell.pad().setEnabled(false);
  // Each line would have an effect with pads switched on: a click, the help, and about 30 pixels
  // of cursor travel in the 50 ms.
  play("pad a\npad start\npadaxis leftx 32767\nwait 50");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(shell.comfort().helpOpen());
  EXPECT_EQ(shell.game().cursorX, 0);
}

// The title menu's rows are 325 < y <= 355, 355 < y <= 385 and 385 < y <= 415.
TEST_F(PadShellTest, DpadStepsThroughTheTitleMenuAndHoverFollows) {
  // The shell takes ownership of the scene, so this reference and the menu taken from it are good
  // only while that scene stays in place.
  Recording<TitleScene>& title = record<TitleScene>(GameState::Title);
  create();
  shell.setState(GameState::Title);
  ListMenu& menu = title.titleMenu();
  shell.game().activeMenu = &menu;
  input(InputEvent::Type::MouseMove, 20, 20);
  const int centreX = menu.x + menu.width / 2;
  struct Step {
    PadButton button;
    int y;
    int highlight;
  };
  // A step lands 16 pixels below the upper bound of its row: 325 + 16 = 341, 355 + 16 = 371, 385 +
  // 16 = 401. The order matters, since each press starts from where the last one left the cursor.
  const Step steps[] = {
      {PadButton::DpadDown, 341, 1},  // from outside onto the first item
      {PadButton::DpadDown, 371, 2}, {PadButton::DpadDown, 401, 3},
      {PadButton::DpadDown, 401, 3},  // the last item: the cursor stays
      {PadButton::DpadUp, 371, 2},
  };
  for (const Step& step : steps) {
    padPress(step.button);
    EXPECT_EQ(shell.pad().cursor(), (PadPoint{centreX, step.y}));
    EXPECT_EQ(menu.highlight, step.highlight);
  }
  // A click there is the item's, as with the mouse.
  calls.clear();
  padPress(PadButton::A);
  ASSERT_FALSE(calls.empty());
  // The steps ended on the second item at y 371, and hitTest counts items from 1 as highlight
  // does.
  EXPECT_EQ(menu.hitTest(calls.back().x, calls.back().y), 2);

  // With the panels hidden there is no menu to step through: the d-pad moves by pixels.
  shell.game().panelsHidden = true;
  padPress(PadButton::DpadDown);
  EXPECT_EQ(shell.pad().cursor(), (PadPoint{centreX, 371 + kPadStepPixels}));
}

TEST(PadReplayLines, ParseWithSdlsNamesAndRefuseTheRest) {
  const ReplayParseResult good = parseReplay(
      "pad a\npad dpdown\npadaxis leftx -32768\npadaxis triggerright 32767\npadaxis lefttrigger 0\n",
      "p.replay");
  ASSERT_FALSE(good.error) << *good.error;
  ASSERT_EQ(good.commands.size(), 5u);
  EXPECT_EQ(good.commands[1].kind, ReplayCommand::Kind::Pad);
  EXPECT_EQ(good.commands[1].padButton, PadButton::DpadDown);
  EXPECT_EQ(good.commands[2].kind, ReplayCommand::Kind::PadAxis);
  EXPECT_EQ(good.commands[2].padAxis, PadAxis::LeftX);
  // Stick values span the signed 16-bit range, so -32768 is the lowest accepted; one step further
  // out at either end is refused below.
  EXPECT_EQ(good.commands[2].amount, -32768);
  EXPECT_EQ(good.commands[3].padAxis, PadAxis::TriggerRight);

  // Names are case-sensitive, and button and axis names don't stand in for each other: "pad leftx"
  // and "padaxis a 5" both fail. A trigger has no negative side, so -1 is refused.
  for (const char* bad : {"pad", "pad A", "pad a b", "pad leftx", "padaxis leftx",
                          "padaxis leftx 32768", "padaxis lefty -32769", "padaxis righttrigger -1",
                          "padaxis a 5", "padaxis leftx 5 6"}) {
    const ReplayParseResult parsed = parseReplay(bad, "p.replay");
    ASSERT_TRUE(parsed.error) << bad;
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(parsed.error->rfind("p.replay:1: '", 0), 0u) << *parsed.error;
  }
}

}  // namespace
}  // namespace orvane::testing
