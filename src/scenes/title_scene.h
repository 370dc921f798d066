#pragma once
#include "game/scene.h"
#include "ui/list_menu.h"

namespace orvane {

class GameContext;

// State 1: the title picture and music with the title menu (new game, continue, quit) and,
// behind "continue", the save-slot menu.
class TitleScene : public Scene {
 public:
  explicit TitleScene(GameContext& game) : game_(game) {}

  // The two menus filled.
  void prepare() override;
  void handle(int x, int y, GameEvent event) override;
  // Ctrl held clicks, as in the script scenes.
  void tick(std::uint32_t nowMs) override;
  int nextWake(std::uint32_t nowMs) const override;
  void hover(int x, int y) override;
  std::vector<PadRect> menuItems() const override;
  ComfortPlace comfortPlace() const override { return ComfortPlace::Title; }
  // The save slot under the mouse while the load menu is shown.
  OverlayScene overlayScene() const override;

  ListMenu& titleMenu() { return titleMenu_; }
  ListMenu& slotMenu() { return slotMenu_; }

 private:
  void enter(GameContext& game);
  void clickTitleMenu(GameContext& game, int item);
  void clickSlotMenu(GameContext& game, int item);
  void useMenu(GameContext& game, bool slotMenu);
  void startStory(GameContext& game);

  GameContext& game_;
  ListMenu titleMenu_;  // new game, continue, quit
  ListMenu slotMenu_;   // the three save slots and back
  bool slotMenuShown_ = false;  // which of the two menus takes the clicks
};

}  // namespace orvane
