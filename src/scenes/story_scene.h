#pragma once
#include "game/scene.h"
#include "script/script_code.h"

namespace orvane {

class GameContext;
struct SceneRun;

// State 2: plays the main script one click at a time, hands over to the battle, the repair
// interlude and the roll, and at the end of the story starts a new campaign at the title.
// Everything that lasts is kept by the game context and the script.
class StoryScene : public Scene {
 public:
  explicit StoryScene(GameContext& game) : game_(game) {}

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
  // Fight, Repair, Roll and End: the story hands over to a scene that starts afresh once this
  // call has returned.
  void leaveStory(GameContext& game, ScriptCode code, SceneRun& run);

  GameContext& game_;
};

}  // namespace orvane
