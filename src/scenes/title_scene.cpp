#include "scenes/title_scene.h"

#include "app/main_window.h"
#include "data/save_slots.h"
#include "scenes/scene_paths.h"

namespace orvane {

namespace {

constexpr int kNewGame = 1;
constexpr int kContinue = 2;
constexpr int kQuit = 3;
constexpr int kLastSlot = 3;
constexpr int kBack = 4;

}  // namespace

void TitleScene::handle(MainWindow& window, int, int, GameEvent event) {
  if (event == GameEvent::Enter) {
    enter(window);
  } else if (event == GameEvent::Click && window.activeMenu) {
    const int item = window.activeMenu->highlight;
    if (slotMenuShown_) {
      clickSlotMenu(window, item);
    } else {
      clickTitleMenu(window, item);
    }
  }
}

void TitleScene::enter(MainWindow& window) {
  Display& display = window.display;
  display.loadBitmap(0, "BMP\\TITLE.BMP");
  display.clearFrame();
  display.blitToFrame(0, 0, wholePicture(display, 0), 0);
  useMenu(window, false);
  window.musicPlayer.playMusic("MUSIC\\open.mid");
  window.paintFrame();
}

void TitleScene::clickTitleMenu(MainWindow& window, int item) {
  switch (item) {
    case kNewGame:
      // The fleet is already in its starting state: after start-up or the end of the story.
      startStory(window);
      break;
    case kContinue:
      useMenu(window, true);
      window.paintFrame();
      break;
    case kQuit:
      window.quitRequested = true;
      window.endModalRun();
      break;
    default:
      break;
  }
}

void TitleScene::clickSlotMenu(MainWindow& window, int item) {
  if (item >= 1 && item <= kLastSlot) {
    // A slot without a file leaves fleet and story as they are: the game starts as new.
    if (const auto position = loadFromSlot(window.fleet, window.files(), item)) {
      window.scripts[0].setPosition(*position);
    }
    startStory(window);
  } else if (item == kBack) {
    // Only the menu is redrawn, over whatever the slot menu left on the picture.
    useMenu(window, false);
    window.paintFrame();
  }
}

void TitleScene::useMenu(MainWindow& window, bool slotMenu) {
  slotMenuShown_ = slotMenu;
  ListMenu& menu = slotMenu ? window.slotMenu : window.titleMenu;
  window.activeMenu = &menu;
  menu.highlight = 0;
  menu.redraw();
}

void TitleScene::startStory(MainWindow& window) {
  window.musicPlayer.stopMusic();
  window.setState(GameState::Story);
  window.dispatch(window.cursorX, window.cursorY, GameEvent::Enter);
}

}  // namespace orvane
