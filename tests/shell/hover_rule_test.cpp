/*
 * Checks that a mouse move sets the highlight of the active menu, and that a click then acts on
 * that highlight instead of its own position. Each test calls create() first, which fills the
 * menus, then feeds events through input() and reads the outcome from the game's state and the
 * host's count of shown frames.
 */
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace orvane::testing {
namespace {

using Type = InputEvent::Type;

TEST_F(ShellTest, CreationFillsEveryFixedMenu) {
  create();
  EXPECT_EQ(window.game().titleMenu.count, 3);
  EXPECT_EQ(window.game().slotMenu.count, 4);
  const int battleCounts[6] = {3, 7, 2, 3, 2, 2};
  for (int i = 0; i < 6; ++i) {
    const ListMenu& m = window.game().battleMenus[static_cast<std::size_t>(i)];
    EXPECT_EQ(m.count, battleCounts[i]) << i;
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 60);
    EXPECT_EQ(m.itemHeight, 28);
    EXPECT_EQ(m.surfaceSlot, 12);
    EXPECT_EQ(m.display, &window.game().display);
  }
  EXPECT_EQ(window.game().titleMenu.x, 300);
  EXPECT_EQ(window.game().titleMenu.y, 325);
  EXPECT_EQ(window.game().titleMenu.itemHeight, 30);
  EXPECT_EQ(window.game().messagePanel.display, &window.game().display);
  EXPECT_EQ(window.game().choiceMenu.display, &window.game().display);
  EXPECT_EQ(window.game().activeMenu, nullptr);
}

// The title menu's rows: item 1 is 325 < y <= 355, item 2 355 < y <= 385, x 300..439.
TEST_F(ShellTest, HoverHighlightsTheItemUnderTheMouseAndRedrawsOnlyOnChange) {
  create();
  window.game().activeMenu = &window.game().titleMenu;
  struct Step {
    int x, y;
    int highlight;
    bool redraw;
  };
  // The steps run in order on one shell, so redraw depends on the step before: (350, 325) hits no
  // item, but (10, 10) had already left the highlight at 0, so no new frame is shown.
  const Step steps[] = {
      {350, 340, 1, true},   // onto item 1
      {360, 350, 1, false},  // within item 1
      {350, 355, 1, false},  // its bottom row still belongs to it
      {350, 356, 2, true},
      {300, 370, 2, false},
      {440, 370, 0, true},   // x + width is outside
      {10, 10, 0, false},
      {350, 325, 0, false},  // the top pixel row of item 1 belongs above it
  };
  for (const Step& s : steps) {
    const int frames = host.framesShown();
    input(Type::MouseMove, s.x, s.y);
    EXPECT_EQ(window.game().cursorX, s.x);
    EXPECT_EQ(window.game().cursorY, s.y);
    EXPECT_EQ(window.game().titleMenu.highlight, s.highlight) << s.x << "," << s.y;
    EXPECT_EQ(host.framesShown(), frames + (s.redraw ? 1 : 0)) << s.x << "," << s.y;
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(ShellTest, HoverLeavesTheHighlightWhilePanelsAreHiddenOrNoMenuIsActive) {
  create();
  // (350, 340) lies within item 1, so a highlight of 0 here comes from the null activeMenu and not
  // from the position.
  input(Type::MouseMove, 350, 340);
  EXPECT_EQ(window.game().titleMenu.highlight, 0) << "no active menu";

  window.game().activeMenu = &window.game().titleMenu;
  window.game().panelsHidden = true;
  const int frames = host.framesShown();
  // y 370 would be item 2. The cursor position still follows the mouse; the highlight and the
  // frame count stay as they were.
  input(Type::MouseMove, 350, 370);
  EXPECT_EQ(window.game().cursorY, 370);
  EXPECT_EQ(window.game().titleMenu.highlight, 0);
  EXPECT_EQ(host.framesShown(), frames);
}

TEST_F(ShellTest, ClickActsOnTheLastHighlightNotOnTheClickPoint) {
  create();
  window.setState(GameState::Title);
  // -1 tells a click that never reached the handler from one that found nothing highlighted, which
  // would give 0.
  int chosen = -1;
  setHandler(GameState::Title, [&](int, int, GameEvent e) {
    if (e == GameEvent::Click) chosen = window.game().activeMenu->highlight;
  });
  window.game().activeMenu = &window.game().titleMenu;
  input(Type::MouseMove, 350, 370);
  input(Type::LeftDown, 350, 400);  // over item 3, but the mouse never moved there
  EXPECT_EQ(chosen, 2);
}

}  // namespace
}  // namespace orvane::testing
