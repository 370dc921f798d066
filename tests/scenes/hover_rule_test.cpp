/*
 * Feeds mouse events through the shell and checks when a list menu's highlight follows the
 * pointer, when that costs a new frame, and what a click then acts on. The hover tests enter the
 * Title state, make the title menu active themselves and compare its highlight and the host's
 * frame count around each input. A separate test pins the position and item count that create()
 * gives the fixed menus, and the hover coordinates depend on those numbers.
 */
#include <gtest/gtest.h>

#include "scenes/battle/battle_scene.h"
#include "scenes/title_scene.h"
#include "../support/shell_fixture.h"

namespace orvane::testing {
namespace {

using Type = InputEvent::Type;

// The title's menus, hovered through the title scene (its own handler only records).
class HoverTest : public ShellTest {
 protected:
  // The recording title scene is registered while the fixture is constructed, so it is in place
  // before create() fills the menus. No menu is made active here; each test decides that for
  // itself.
  void SetUp() override {
    create();
    shell.setState(GameState::Title);
  }
  Recording<TitleScene>& title = record<TitleScene>(GameState::Title);
  ListMenu& titleMenu() { return title.titleMenu(); }
};

TEST_F(ShellTest, CreationFillsEveryFixedMenu) {
  TitleScene& title = record<TitleScene>(GameState::Title);
  BattleScene& battle = record<BattleScene>(GameState::Battle);
  create();
  EXPECT_EQ(title.titleMenu().count, 3);
  EXPECT_EQ(title.slotMenu().count, 4);
  // Battle menus are numbered from 1, so battleCounts[i] belongs to menu(i + 1).
  const int battleCounts[6] = {3, 7, 2, 3, 2, 2};
  for (int i = 0; i < 6; ++i) {
    const ListMenu& m = battle.menu(i + 1);
    EXPECT_EQ(m.count, battleCounts[i]) << i;
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 60);
    EXPECT_EQ(m.itemHeight, 28);
    EXPECT_EQ(m.surfaceSlot, 12);
    EXPECT_EQ(m.display, &shell.game().display);
  }
  EXPECT_EQ(title.titleMenu().x, 300);
  EXPECT_EQ(title.titleMenu().y, 325);
  EXPECT_EQ(title.titleMenu().itemHeight, 30);
  EXPECT_EQ(shell.game().messagePanel.display, &shell.game().display);
  EXPECT_EQ(shell.game().choiceMenu.display, &shell.game().display);
  EXPECT_EQ(shell.game().activeMenu, nullptr);
}

// The title menu's rows: item 1 is 325 < y <= 355, item 2 355 < y <= 385, x 300..439.
TEST_F(HoverTest, HoverHighlightsTheItemUnderTheMouseAndRedrawsOnlyOnChange) {
  shell.game().activeMenu = &titleMenu();
  struct Step {
    int x, y;
    int highlight;
    bool redraw;
  };
  // The steps form one path: each expected redraw depends on the highlight the step before left
  // behind, so they cannot be reordered freely.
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
    EXPECT_EQ(shell.game().cursorX, s.x);
    EXPECT_EQ(shell.game().cursorY, s.y);
    EXPECT_EQ(titleMenu().highlight, s.highlight) << s.x << "," << s.y;
    EXPECT_EQ(host.framesShown(), frames + (s.redraw ? 1 : 0)) << s.x << "," << s.y;
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(HoverTest, HoverLeavesTheHighlightWhilePanelsAreHiddenOrNoMenuIsActive) {
  input(Type::MouseMove, 350, 340);
  EXPECT_EQ(titleMenu().highlight, 0) << "no active menu";

  shell.game().activeMenu = &titleMenu();
  shell.game().panelsHidden = true;
  const int frames = host.framesShown();
  // At y 370 the pointer is on item 2, so a highlight of 0 shows that hiding the panels blocks the
  // hover while the cursor position is still tracked.
  input(Type::MouseMove, 350, 370);
  EXPECT_EQ(shell.game().cursorY, 370);
  EXPECT_EQ(titleMenu().highlight, 0);
  EXPECT_EQ(host.framesShown(), frames);
}

TEST_F(HoverTest, ClickActsOnTheLastHighlightNotOnTheClickPoint) {
  int chosen = -1;
  title.hook = [&](int, int, GameEvent e) {
    if (e == GameEvent::Click) chosen = shell.game().activeMenu->highlight;
  };
  shell.game().activeMenu = &titleMenu();
  input(Type::MouseMove, 350, 370);
  input(Type::LeftDown, 350, 400);  // over item 3, but the mouse never moved there
  EXPECT_EQ(chosen, 2);
}

}  // namespace
}  // namespace orvane::testing
