#pragma once
#include "game/scene.h"

namespace orvane {

class GameContext;

// State 1: the title picture and music with the title menu (new game, continue, quit) and,
// behind "continue", the save-slot menu.
class TitleScene : public Scene {
 public:
  explicit TitleScene(GameContext& game) : game_(game) {}

  void handle(int x, int y, GameEvent event) override;
  // Ctrl held clicks, as in the script scenes.
  void tick(std::uint32_t nowMs) override;
  int nextWake(std::uint32_t nowMs) const override;

 private:
  void enter(GameContext& game);
  void clickTitleMenu(GameContext& game, int item);
  void clickSlotMenu(GameContext& game, int item);
  void useMenu(GameContext& game, bool slotMenu);
  void startStory(GameContext& game);

  GameContext& game_;
  bool slotMenuShown_ = false;  // which of the two menus takes the clicks
};

}  // namespace orvane
