#pragma once
#include "app/game_types.h"

namespace orvane {

class MainWindow;

// State 0: shows the logo for a second, then loads what the whole game needs and goes on to
// the title. Any event but Enter (its own timer, or an impatient click) starts the loading.
class LogoScene {
 public:
  static constexpr int kTimerId = 1;
  static constexpr unsigned kLogoMs = 1000;

  void handle(MainWindow& window, int x, int y, GameEvent event);

 private:
  void showLogo(MainWindow& window);
  void loadGame(MainWindow& window);
};

}  // namespace orvane
