#pragma once
#include <array>
#include <cstdint>

#include "battle/display_map_canvas.h"
#include "game/scene.h"
#include "ui/list_menu.h"

namespace orvane {

class GameContext;
class BattleMap;
class Unit;

// Input phases of the player's half of a turn. The numbers are written to the JSON state.
enum class BattlePhase : int {
  SelectShip = 1,
  ChooseDestination = 2,
  MenuOpen = 3,
  Message = 4,  // the next click acknowledges the message and moves on to `nextPhase`
  ChooseTarget = 5,
};

// State 3: a battle from the map's opening to victory or defeat. Runs the player's phase
// (select a ship, move it, pick a command, a weapon and a target, confirm), hands the turn
// to the enemies one EnemyStep at a time and back, opens the attack scene for every attack,
// and returns to the story with the result written into the fleet.
class BattleScene : public Scene {
 public:
  // The battle map draws through this scene's canvas from now on.
  explicit BattleScene(GameContext& game);
  ~BattleScene() override;
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;

  // The six menus filled.
  void prepare() override;
  void handle(int x, int y, GameEvent event) override;
  // A move's step (Tick) or the enemy's (EnemyStep), then the view scrolls one pixel while
  // the cursor rests in an edge zone, and the sprites blink every half second.
  void tick(std::uint32_t nowMs) override;
  // 0 while a ship moves, the enemy plays or the view scrolls; else until the next blink.
  int nextWake(std::uint32_t nowMs) const override;
  // The arrows and the wheel: the view moves, stopping at its bounds.
  void scroll(int dx, int dy) override;
  void hover(int x, int y) override;
  std::vector<PadRect> menuItems() const override;
  // While a ship moves, the player's or the enemy's.
  bool racesTheClock() const override;
  // The overlays open in the player's phase while no ship moves: in a move or the enemy's
  // phase their clocks would run on behind.
  ComfortPlace comfortPlace() const override;
  // The unit in the status panel.
  OverlayScene overlayScene() const override;
  // The map ("battle"), the phases and the open menu.
  void writeState(nlohmann::json& state) const override;

  BattlePhase battlePhase() const { return battlePhase_; }
  BattlePhase nextPhase() const { return nextPhase_; }
  // Which battle menu is open, 0..6 (a charged flagship's menus count on from its charge).
  int openMenu() const { return openMenu_; }
  // Battle menu k (1..6): command, weapon, confirm, flagship cannon, second confirm, end of
  // turn.
  ListMenu& menu(int k) { return menus_[static_cast<std::size_t>(k - 1)]; }
  const DisplayMapCanvas& mapCanvas() const { return mapCanvas_; }
  // A blink with the view still is drawn by the units' cells alone; with this on, by the whole
  // view as every other change is (the tests hold the two frames equal).
  void drawBlinksWhole(bool on) { blinksWhole_ = on; }

 private:
  // The end check; true when the battle is over and the story has been asked to take over.
  bool endBattleIfDecided(GameContext& game);
  // Menu k (1..6) becomes the active one with nothing highlighted; any other number leaves no
  // menu active.
  void activateMenu(int k);
  // What the battle does once the attack scene it opened has entered and drawn itself.
  void afterAttackOpened();
  void enter(GameContext& game);
  void resume(GameContext& game);
  // False when the enemy left for the attack scene (the event ends there).
  bool enemyStep(GameContext& game);
  // False when the click left for the attack scene or only restored hidden panels.
  bool click(GameContext& game, int x, int y);
  void rightClick(GameContext& game);

  void selectShip(GameContext& game, int x, int y);
  void chooseDestination(GameContext& game, int x, int y);
  // `wantCancel` is set when the item asks to step back; false when the attack scene ran.
  bool menuItem(GameContext& game, bool& wantCancel);
  void chooseTarget(GameContext& game, int x, int y);
  void searchTarget(GameContext& game);
  // No battle menu and no message: the next click selects a ship.
  void closeMenus(GameContext& game);
  // As closeMenus, and the status panel shows nothing: the ship is done or called off.
  void backToSelection(GameContext& game);
  void cancel(GameContext& game);
  void startPlayersTurn(GameContext& game);
  void switchPhaseIfDone(GameContext& game);

  // The visible part of the battle canvas onto the frame, then the status panel, the
  // message panel and the active menu over it.
  void composeBattleView();
  // composeBattleView, then the frame is shown.
  void refreshBattleView();
  // After a blink with the view still: the units' cells from the canvas onto the frame, and
  // the panels and the menu again when one of the cells lies under them.
  void composeBlinkedCells();
  // The view's step this tick from the cursor's edge zones: -1, 0 or 1 on each axis.
  int edgeScrollX() const;
  int edgeScrollY() const;

  GameContext& game_;
  DisplayMapCanvas mapCanvas_;  // the battle map drawn on the display
  std::array<ListMenu, 6> menus_;
  int openMenu_ = 0;
  bool blinksWhole_ = false;
  BattlePhase battlePhase_ = BattlePhase::SelectShip;
  BattlePhase nextPhase_ = BattlePhase::SelectShip;
};

}  // namespace orvane
