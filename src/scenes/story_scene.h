#pragma once
#include "app/game_types.h"
#include "script/script_code.h"

namespace orvane {

class MainWindow;
struct SceneRun;

// State 2: plays the main script one click at a time, hands over to the battle, the repair
// interlude and the roll, and at the end of the story starts a new campaign at the title.
// Everything that lasts is kept by the window and the script; the scene holds nothing.
class StoryScene {
 public:
  void handle(MainWindow& window, int x, int y, GameEvent event);

 private:
  void run(MainWindow& window, SceneRun& run);
  // Fight, Repair, Roll and End: the story hands over to a scene that starts afresh inside
  // this call.
  void leaveStory(MainWindow& window, ScriptCode code, SceneRun& run);
};

}  // namespace orvane
