#include "scenes/title_scene.h"

#include "game/game_context.h"
#include "graphics/display_slots.h"
#include "data/save_slots.h"
#include "data/text_tables.h"
#include "scenes/menu_hover.h"
#include "scenes/scene_paths.h"
#include "scenes/script_scene.h"

namespace orvane {

namespace {

constexpr int kNewGame = 1;
constexpr int kContinue = 2;
constexpr int kQuit = 3;
constexpr int kLastSlot = 3;
constexpr int kBack = 4;

}  // namespace

void TitleScene::prepare() {
  titleMenu_.display = &game_.display;
  slotMenu_.display = &game_.display;
  fillMenu(titleMenu_, 140, 30, 300, 325, titleMenuItems);
  fillMenu(slotMenu_, 140, 30, 300, 325, slotMenuItems);
}

void TitleScene::handle(int, int, GameEvent event) {
  GameContext& game = game_;
  if (event == GameEvent::Enter) {
    enter(game);
  } else if (event == GameEvent::Click && game.activeMenu) {
    const int item = game.activeMenu->highlight;
    if (slotMenuShown_) {
      clickSlotMenu(game, item);
    } else {
      clickTitleMenu(game, item);
    }
  }
}

void TitleScene::tick(std::uint32_t) { fastForwardTick(*this, game_); }

int TitleScene::nextWake(std::uint32_t) const { return fastForwardWake(game_); }

void TitleScene::hover(int x, int y) { highlightMenuItemAt(game_, x, y); }

std::vector<PadRect> TitleScene::menuItems() const { return activeMenuItems(game_); }

OverlayScene TitleScene::overlayScene() const {
  OverlayScene overlay;
  // The load menu's first three items are the slots.
  if (game_.activeMenu == &slotMenu_ && slotMenu_.highlight >= 1 &&
      slotMenu_.highlight <= kLastSlot) {
    overlay.hoveredSlot = slotMenu_.highlight;
  }
  return overlay;
}

void TitleScene::enter(GameContext& game) {
  Display& display = game.display;
  display.loadBitmap(slot::kScene, bmpPath("TITLE.BMP"));
  display.clearFrame();
  display.blitToFrame(0, 0, wholePicture(display, slot::kScene), slot::kScene);
  useMenu(game, false);
  game.musicPlayer.playMusic(musicPath("open.mid"));
  game.shell.paintFrame();
}

void TitleScene::clickTitleMenu(GameContext& game, int item) {
  switch (item) {
    case kNewGame:
      // The fleet is already in its starting state: after start-up or the end of the story.
      startStory(game);
      break;
    case kContinue:
      useMenu(game, true);
      game.shell.paintFrame();
      break;
    case kQuit:
      game.shell.quit();
      break;
    default:
      break;
  }
}

void TitleScene::clickSlotMenu(GameContext& game, int item) {
  if (item >= 1 && item <= kLastSlot) {
    // A slot without a file leaves fleet and story as they are: the game starts as new.
    if (const auto position = loadFromSlot(game.fleet, game.files, item)) {
      game.storyScript.setPosition(*position);
    }
    startStory(game);
  } else if (item == kBack) {
    // Only the menu is redrawn, over whatever the slot menu left on the picture.
    useMenu(game, false);
    game.shell.paintFrame();
  }
}

void TitleScene::useMenu(GameContext& game, bool slotMenu) {
  slotMenuShown_ = slotMenu;
  ListMenu& menu = slotMenu ? slotMenu_ : titleMenu_;
  game.activeMenu = &menu;
  menu.highlight = 0;
  menu.redraw();
}

void TitleScene::startStory(GameContext& game) {
  game.musicPlayer.stopMusic();
  game.shell.requestSwitch(GameState::Story, GameEvent::Enter);
}

}  // namespace orvane
