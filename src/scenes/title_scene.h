#pragma once
#include "app/game_types.h"

namespace orvane {

class MainWindow;

// State 1: the title picture and music with the title menu (new game, continue, quit) and,
// behind "continue", the save-slot menu.
class TitleScene {
 public:
  void handle(MainWindow& window, int x, int y, GameEvent event);

 private:
  void enter(MainWindow& window);
  void clickTitleMenu(MainWindow& window, int item);
  void clickSlotMenu(MainWindow& window, int item);
  void useMenu(MainWindow& window, bool slotMenu);
  void startStory(MainWindow& window);

  bool slotMenuShown_ = false;  // which of the two menus takes the clicks
};

}  // namespace orvane
