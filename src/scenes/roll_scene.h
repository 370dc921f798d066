#pragma once
#include <cstdint>

#include "app/game_types.h"

namespace orvane {

class MainWindow;
struct SceneRun;

// State 7: timed pages of centred white text over a picture, played from scripts 3. Each
// "#WAIT" shows the page and waits its seconds on the window's clock (counted by the
// animation's ticks); a click or the script's end goes back to the story.
class RollScene {
 public:
  static constexpr int kFirstLineTop = 250;
  static constexpr int kLineAdvance = 35;
  static constexpr int kTextHeight = 26;

  void handle(MainWindow& window, int x, int y, GameEvent event);

 private:
  void onTick(MainWindow& window);
  void run(MainWindow& window, SceneRun& run);
  bool backToStory(MainWindow& window);

  std::int32_t waitSeconds_ = 0;  // length of the current page's wait, from its "#WAIT"
};

}  // namespace orvane
