#pragma once
#include "app/game_types.h"

namespace orvane {

class MainWindow;
class BattleMap;
class Unit;

// Input phases of the player's half of a turn.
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
class BattleFlow {
 public:
  void handle(MainWindow& window, int x, int y, GameEvent event);

  int battlePhase() const { return battlePhase_; }
  int nextPhase() const { return nextPhase_; }

 private:
  // The end check; true when the battle is over and the story has taken over.
  bool endBattleIfDecided(MainWindow& window);
  void enter(MainWindow& window);
  void resume(MainWindow& window);
  // False when the enemy left for the attack scene (the event ends there).
  bool enemyStep(MainWindow& window);
  // False when the click left for the attack scene or only restored hidden panels.
  bool click(MainWindow& window, int x, int y);
  void rightClick(MainWindow& window);

  void selectShip(MainWindow& window, int x, int y);
  void chooseDestination(MainWindow& window, int x, int y);
  // `wantCancel` is set when the item asks to step back; false when the attack scene ran.
  bool menuItem(MainWindow& window, bool& wantCancel);
  void chooseTarget(MainWindow& window, int x, int y);
  void searchTarget(MainWindow& window);
  // No battle menu and no message: the next click selects a ship.
  void closeMenus(MainWindow& window);
  // As closeMenus, and the status panel shows nothing: the ship is done or called off.
  void backToSelection(MainWindow& window);
  void cancel(MainWindow& window);
  void startPlayersTurn(MainWindow& window);
  void switchPhaseIfDone(MainWindow& window);

  int battlePhase_ = static_cast<int>(BattlePhase::SelectShip);
  int nextPhase_ = static_cast<int>(BattlePhase::SelectShip);
};

// Menu k (1..6) of the battle becomes the active one with nothing highlighted; any other
// number leaves no menu active.
void activateBattleMenu(MainWindow& window, int k);

}  // namespace orvane
