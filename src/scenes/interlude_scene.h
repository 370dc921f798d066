#pragma once
#include "app/game_types.h"

namespace orvane {

class MainWindow;
struct SceneRun;

// States 5 and 6: the repair interlude (rep.sin) and the conversation interlude (kaiwa.sin)
// between battles. Both play their script from line 1 on every entry, can save the game, and
// pass over fights, repairs and rolls. They differ only in the script, the state that follows
// the script's end and the event sent to it.
class InterludeScene {
 public:
  InterludeScene(int scriptIndex, GameState nextState, GameEvent nextEvent)
      : scriptIndex_(scriptIndex), nextState_(nextState), nextEvent_(nextEvent) {}

  // rep.sin, then the conversation starts afresh.
  static InterludeScene repair() {
    return InterludeScene(1, GameState::KaiwaScene, GameEvent::Enter);
  }
  // kaiwa.sin, then the story goes on after its "#REPAIR".
  static InterludeScene conversation() {
    return InterludeScene(2, GameState::Story, GameEvent::Resume);
  }

  void handle(MainWindow& window, int x, int y, GameEvent event);

 private:
  void run(MainWindow& window, SceneRun& run);

  int scriptIndex_;
  GameState nextState_;
  GameEvent nextEvent_;
};

}  // namespace orvane
