/*
 * Checks how mouse movement, the active menu and clicks work together. A move stores the cursor
 * and, if a menu is active and panels are shown, updates that menu's highlight, with a new frame
 * just when the highlight changed. A click does no hit test of its own: the handler reads the
 * highlight the last move left.
 */
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace orvane::testing {
namespace {

using Type = InputEvent::Type;

// The fixed menus are filled and linked to the window's display by create, while no menu is active
// until a state chooses one.
TEST_F(ShellTest, CreationFillsEveryFixedMenu) {
  create();
  EXPECT_EQ(window.titleMenu.count, 3);
  EXPECT_EQ(window.slotMenu.count, 4);
  const int battleCounts[6] = {3, 7, 2, 3, 2, 2};
  for (int i = 0; i < 6; ++i) {
    const ListMenu& m = window.battleMenus[static_cast<std::size_t>(i)];
    EXPECT_EQ(m.count, battleCounts[i]) << i;
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 60);
    EXPECT_EQ(m.itemHeight, 28);
    EXPECT_EQ(m.surfaceSlot, 12);
    EXPECT_EQ(m.display, &window.display);
  }
  EXPECT_EQ(window.titleMenu.x, 300);
  EXPECT_EQ(window.titleMenu.y, 325);
  EXPECT_EQ(window.titleMenu.itemHeight, 30);
  EXPECT_EQ(window.messagePanel.display, &window.display);
  EXPECT_EQ(window.choiceMenu.display, &window.display);
  EXPECT_EQ(window.activeMenu, nullptr);
}

// The title menu's rows: item 1 is 325 < y <= 355, item 2 355 < y <= 385, x 300..439.
TEST_F(ShellTest, HoverHighlightsTheItemUnderTheMouseAndRedrawsOnlyOnChange) {
  create();
  window.activeMenu = &window.titleMenu;
  struct Step {
    int x, y;
    int highlight;
    bool redraw;
  };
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
  // The steps form one path, and the order matters: whether a frame is due depends on the
  // highlight left by the step before. Moving from y = 355 to 356 crosses from item 1 to item 2
  // and redraws; going on to (300, 370) stays in item 2 and does not.
  for (const Step& s : steps) {
    const int frames = host.framesShown();
    input(Type::MouseMove, s.x, s.y);
    EXPECT_EQ(window.cursorX, s.x);
    EXPECT_EQ(window.cursorY, s.y);
    EXPECT_EQ(window.titleMenu.highlight, s.highlight) << s.x << "," << s.y;
    EXPECT_EQ(host.framesShown(), frames + (s.redraw ? 1 : 0)) << s.x << "," << s.y;
  }
  EXPECT_TRUE(calls.empty());
}

// In both cases the cursor is still stored, so the position is current once a menu appears.
TEST_F(ShellTest, HoverLeavesTheHighlightWhilePanelsAreHiddenOrNoMenuIsActive) {
  create();
  input(Type::MouseMove, 350, 340);
  EXPECT_EQ(window.titleMenu.highlight, 0) << "no active menu";

  window.activeMenu = &window.titleMenu;
  window.panelsHidden = true;
  const int frames = host.framesShown();
  input(Type::MouseMove, 350, 370);
  EXPECT_EQ(window.cursorY, 370);
  EXPECT_EQ(window.titleMenu.highlight, 0);
  EXPECT_EQ(host.framesShown(), frames);
}

// The move to y = 370 highlights item 2. The click at y = 400 lies in item 3's rows, 385 < y <=
// 415, yet the choice stays 2.
TEST_F(ShellTest, ClickActsOnTheLastHighlightNotOnTheClickPoint) {
  create();
  window.setState(GameState::Title);
  int chosen = -1;
  window.setHandler(GameState::Title, [&](MainWindow& w, int, int, GameEvent e) {
    if (e == GameEvent::Click) chosen = w.activeMenu->highlight;
  });
  window.activeMenu = &window.titleMenu;
  input(Type::MouseMove, 350, 370);
  input(Type::LeftDown, 350, 400);  // over item 3, but the mouse never moved there
  EXPECT_EQ(chosen, 2);
}

}  // namespace
}  // namespace orvane::testing
