#pragma once
#include <memory>

#include "game/scene.h"
#include "script/script.h"

namespace orvane {

class GameContext;
struct SceneRun;

// States 5 and 6: the repair interlude (rep.sin) and the conversation interlude (kaiwa.sin)
// between battles. Both play their script from line 1 on every entry, can save the game, and
// pass over fights, repairs and rolls. They differ only in the script, the state that follows
// the script's end and the event sent to it.
class InterludeScene : public Scene {
 public:
  InterludeScene(GameContext& game, Script& script, GameState nextState, GameEvent nextEvent)
      : game_(game), script_(script), nextState_(nextState), nextEvent_(nextEvent) {}

  // rep.sin, then the conversation starts afresh.
  static std::unique_ptr<InterludeScene> repair(GameContext& game);
  // kaiwa.sin, then the story goes on after its "#REPAIR".
  static std::unique_ptr<InterludeScene> conversation(GameContext& game);

  void handle(int x, int y, GameEvent event) override;
  // Ctrl held or Tab's skip clicks (fast-forward); a text line advances by itself with
  // auto-advance on.
  void tick(std::uint32_t nowMs) override;
  int nextWake(std::uint32_t nowMs) const override;
  void hover(int x, int y) override;
  std::vector<PadRect> menuItems() const override;
  ComfortPlace comfortPlace() const override { return ComfortPlace::Script; }

 private:
  void run(GameContext& game, SceneRun& run);

  GameContext& game_;
  Script& script_;
  GameState nextState_;
  GameEvent nextEvent_;
};

}  // namespace orvane
