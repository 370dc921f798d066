#pragma once
#include "game/scene.h"

namespace orvane {

class GameContext;

// State 0: shows the logo for a second, then loads what the whole game needs and goes on to
// the title. Any event but Enter (its own timer, or an impatient click) starts the loading.
class LogoScene : public Scene {
 public:
  explicit LogoScene(GameContext& game) : game_(game) {}
  static constexpr int kTimerId = 1;
  static constexpr unsigned kLogoMs = 1000;

  void handle(int x, int y, GameEvent event) override;
  // Ctrl held clicks, as in the script scenes.
  void tick(std::uint32_t nowMs) override;
  int nextWake(std::uint32_t nowMs) const override;

 private:
  void showLogo(GameContext& game);
  void loadGame(GameContext& game);

  GameContext& game_;
};

}  // namespace orvane
