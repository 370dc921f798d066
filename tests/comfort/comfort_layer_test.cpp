/*
 * Sends input events to the layer that holds the backlog, the help and the quit question, and
 * checks which of them opens, closes or answers. Each event goes in with the place the game is in,
 * since the place decides what may open. The result says whether the layer took the event, so that
 * the game must not act on it too, and whether to quit. The fixture supplies the settings through
 * callbacks and records the rows they are called with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "comfort/comfort_layer.h"
#include "comfort/confirm_quit.h"

namespace orvane {
namespace {

using Type = InputEvent::Type;

InputEvent key(Key k) {
  InputEvent e;
  e.type = Type::KeyDown;
  e.key = k;
  return e;
}
InputEvent wheel(int w) {
  InputEvent e;
  e.type = Type::Wheel;
  e.wheel = w;
  return e;
}
// Also builds events that have no position, such as Close or KeyUp. The default point lies off the
// help's rows and the quit question's buttons, so a right click there closes rather than changes
// something.
InputEvent press(Type t, int x = 10, int y = 10) {
  InputEvent e;
  e.type = t;
  e.x = x;
  e.y = y;
  return e;
}

class ComfortLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The callbacks read the fixture's members when called, so a test can set confirmQuit later
    // without passing the settings again. The second and fourth have the same signature: a left
    // click goes to the second, a right click to the fourth.
    layer.setSettings({[this] { return rows; }, [this](int row) { changed.push_back(row); },
                       [this] { return confirmQuit; },
                       [this](int row) { changedBack.push_back(row); }});
    // Forty texts make more lines than the view shows, so an open backlog has room to scroll.
    for (int i = 0; i < 40; ++i) backlog.addText("text");
  }
  // Must stay above the layer, which is built from it: members are constructed in the order they
  // are declared.
  Backlog backlog;
  ComfortLayer layer{backlog};
  std::vector<SettingRow> rows{{"a", "1", ""}, {"b", "2", "note"}};
  std::vector<int> changed;
  std::vector<int> changedBack;  // rows right-clicked
  bool confirmQuit = false;
};

TEST_F(ComfortLayerTest, OverlaysOpenOnlyWhereNoClockRunsBehindThem) {
  const struct {
    ComfortPlace place;
    InputEvent input;
    bool backlog, help;
  } cases[] = {
      {ComfortPlace::Script, wheel(1), true, false},
      {ComfortPlace::Script, key(Key::PageUp), true, false},
      {ComfortPlace::Script, wheel(-1), false, false},  // the wheel down does nothing there
      {ComfortPlace::Title, wheel(1), false, false},
      {ComfortPlace::PlayerPhase, wheel(1), false, false},  // the wheel scrolls the battle
      {ComfortPlace::PlayerPhase, key(Key::PageUp), false, false},
      {ComfortPlace::Elsewhere, wheel(1), false, false},
      {ComfortPlace::Script, key(Key::F1), false, true},
      {ComfortPlace::Title, key(Key::F1), false, true},
      {ComfortPlace::PlayerPhase, key(Key::F1), false, true},
      {ComfortPlace::Elsewhere, key(Key::F1), false, false},  // attack scene, moves, enemy phase
  };
  for (const auto& c : cases) {
    // An overlay left open by the case before would take this event itself.
    layer.closeAll();
    const ComfortLayer::Result r = layer.handle(c.input, c.place);
    EXPECT_EQ(layer.backlogOpen(), c.backlog) << static_cast<int>(c.place);
    EXPECT_EQ(layer.helpOpen(), c.help) << static_cast<int>(c.place);
    // An event that opens nothing must be left to the game, so taken has to match the overlay
    // opening.
    EXPECT_EQ(r.taken, c.backlog || c.help);
  }
}

TEST_F(ComfortLayerTest, AnOpenBacklogTakesEverythingButTheCtrlKeyAndTheWindowsNotices) {
  layer.handle(wheel(1), ComfortPlace::Script);
  ASSERT_TRUE(layer.backlogOpen());
  // Keys that mean nothing to the backlog are taken as well, or the story behind it would react.
  // The wheel and Up scroll away from the end before Down comes, so nothing here closes it.
  for (const InputEvent& e : {press(Type::MouseMove), key(Key::Left), key(Key::Other), key(Key::F1),
                              wheel(1), key(Key::Up), key(Key::Down)}) {
    EXPECT_TRUE(layer.handle(e, ComfortPlace::Script).taken);
    EXPECT_TRUE(layer.backlogOpen());
  }
  EXPECT_FALSE(layer.handle(key(Key::Control), ComfortPlace::Script).taken);
  EXPECT_FALSE(layer.handle(press(Type::KeyUp), ComfortPlace::Script).taken);
  EXPECT_FALSE(layer.handle(press(Type::Expose), ComfortPlace::Script).taken);
  // The close button still closes the game.
  EXPECT_FALSE(layer.handle(press(Type::Close), ComfortPlace::Script).taken);
}

TEST_F(ComfortLayerTest, TheBacklogClosesByClickRightClickReturnPageDownOrTheWheelPastTheEnd) {
  for (const InputEvent& closing : {press(Type::LeftDown), press(Type::RightDown), key(Key::Return),
                                    key(Key::PageDown), wheel(-1), key(Key::Escape)}) {
    // The notch that opens the backlog does not scroll it as well: it stands at the newest line,
    // so a single wheel(-1) is enough to close it.
    layer.handle(wheel(1), ComfortPlace::Script);
    ASSERT_TRUE(layer.backlogOpen());
    const ComfortLayer::Result r = layer.handle(closing, ComfortPlace::Script);
    EXPECT_TRUE(r.taken);  // the click that closes does not step the story
    EXPECT_FALSE(layer.backlogOpen());
  }
}

TEST_F(ComfortLayerTest, HelpChangesTheClickedSettingAndClosesByF1RightClickOrEscape) {
  layer.handle(key(Key::F1), ComfortPlace::Title);
  // The layer gets the same rows through its callback, so these rectangles match the ones it tests
  // clicks against.
  const std::vector<Rect> rects = HelpOverlay::rowRects(rows);
  layer.handle(press(Type::LeftDown, rects[1].left + 2, rects[1].top + 30), ComfortPlace::Title);
  layer.handle(press(Type::LeftDown, 2, 2), ComfortPlace::Title);  // no row there
  // Exactly one entry: the click on row "b" was reported, and the one at (2, 2) changed nothing
  // and left the help open.
  EXPECT_EQ(changed, std::vector<int>{1});
  EXPECT_TRUE(layer.helpOpen());
  layer.closeAll();
  for (const InputEvent& closing : {key(Key::F1), press(Type::RightDown), key(Key::Escape)}) {
    layer.handle(key(Key::F1), ComfortPlace::Title);
    ASSERT_TRUE(layer.helpOpen());
    EXPECT_TRUE(layer.handle(closing, ComfortPlace::Title).taken);
    EXPECT_FALSE(layer.helpOpen());
  }
}

// A right click on a setting steps it back (a volume down) and keeps the overlay open.
TEST_F(ComfortLayerTest, ARightClickOnASettingStepsItBack) {
  layer.handle(key(Key::F1), ComfortPlace::Title);
  const Rect row = HelpOverlay::rowRects(rows)[0];
  EXPECT_TRUE(
      layer.handle(press(Type::RightDown, row.left + 5, row.top + 5), ComfortPlace::Title).taken);
  EXPECT_EQ(changedBack, std::vector<int>{0});
  // Left and right clicks are reported apart; a step back must not count as a change forward too.
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(layer.helpOpen());
}

TEST_F(ComfortLayerTest, QuittingIsAskedOnlyWhenTheOptionIsOn) {
  // With the option off the layer leaves both events to the game, which then quits by itself.
  EXPECT_FALSE(layer.handle(key(Key::Escape), ComfortPlace::Script).taken);
  EXPECT_FALSE(layer.handle(press(Type::Close), ComfortPlace::Script).taken);

  confirmQuit = true;
  // Where no overlay may open, Esc quits as it always did.
  EXPECT_FALSE(layer.handle(key(Key::Escape), ComfortPlace::Elsewhere).taken);

  const Rect quit = ConfirmQuitOverlay::kQuitButton;
  const Rect stay = ConfirmQuitOverlay::kStayButton;
  // Closing the window a second time counts as yes, while a second Esc or a right click counts as
  // no. Return and a click beside the buttons decide nothing, so the question stays.
  const struct {
    InputEvent opening, answer;
    bool quits, stillAsking;
  } cases[] = {
      {key(Key::Escape), press(Type::LeftDown, quit.left + 1, quit.top + 1), true, false},
      {key(Key::Escape), press(Type::LeftDown, stay.left + 1, stay.top + 1), false, false},
      {press(Type::Close), press(Type::LeftDown, 5, 5), false, true},
      {press(Type::Close), press(Type::Close), true, false},
      {key(Key::Escape), key(Key::Escape), false, false},
      {key(Key::Escape), press(Type::RightDown), false, false},
      {key(Key::Escape), key(Key::Return), false, true},
  };
  for (const auto& c : cases) {
    layer.closeAll();
    ASSERT_TRUE(layer.handle(c.opening, ComfortPlace::PlayerPhase).taken);
    ASSERT_TRUE(layer.askingToQuit());
    const ComfortLayer::Result r = layer.handle(c.answer, ComfortPlace::PlayerPhase);
    // The answer is taken even when it means quitting; the caller learns of that from r.quit
    // alone.
    EXPECT_TRUE(r.taken);
    EXPECT_EQ(r.quit, c.quits);
    EXPECT_EQ(layer.askingToQuit(), c.stillAsking);
  }
}

}  // namespace
}  // namespace orvane
