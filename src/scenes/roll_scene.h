#pragma once
#include <cstdint>

#include "game/scene.h"

namespace orvane {

class GameContext;
struct SceneRun;

// State 7: timed pages of centred white text over a picture, played from the roll script.
// Each "#WAIT" shows the page and waits its seconds on the game's clock (looked at by the
// animation's ticks); a click or the script's end goes back to the story.
class RollScene : public Scene {
 public:
  explicit RollScene(GameContext& game) : game_(game) {}

  static constexpr int kFirstLineTop = 250;
  static constexpr int kLineAdvance = 35;
  static constexpr int kTextHeight = 26;

  void handle(int x, int y, GameEvent event) override;
  // Every tick sends Tick, which looks whether the page's wait is over.
  void tick(std::uint32_t nowMs) override;
  // Until the page's wait is over.
  int nextWake(std::uint32_t nowMs) const override;
  // The choice menu is in use, though a roll never fills it.
  void hover(int x, int y) override;
  std::vector<PadRect> menuItems() const override;
  void writeState(nlohmann::json& state) const override;

 private:
  void onTick(GameContext& game);
  void run(GameContext& game, SceneRun& run);
  bool backToStory(GameContext& game);

  GameContext& game_;
  std::uint32_t sceneStepTime_ = 0;  // millisecond clock of the last timed step
  std::int32_t waitSeconds_ = 0;  // length of the current page's wait, from its "#WAIT"
};

}  // namespace orvane
