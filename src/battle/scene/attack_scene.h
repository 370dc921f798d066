#pragma once
#include "app/game_types.h"

namespace orvane {

class MainWindow;
struct WeaponType;

// State 4: one attack in close-up. Shows the target's picture with the attacker's name and
// a gauge the player stops twice: for the player's attacks the stops set the power and
// decide hit and critical hit, for an enemy's they decide how much armour counts. The
// player's ship involved speaks a line at each turn of events. Returns to the battle with
// Resume once the result has been acknowledged.
class AttackScene {
 public:
  void handle(MainWindow& window, int x, int y, GameEvent event);

  // The player slot whose lines are spoken, and whether it attacks (0) or is attacked (1).
  int quoteUnit() const { return quoteUnit_; }
  int quoteSide() const { return quoteSide_; }
  // The gauge passed 100 before the first stop.
  bool gaugeOverflow() const { return gaugeOverflow_; }

 private:
  void enter(MainWindow& window);
  void tick(MainWindow& window);
  void click(MainWindow& window);
  // The bar for the attacker's weapon in slot 8, and the gauge at rest with its figures.
  void setupGauge(MainWindow& window, const WeaponType& weapon);
  void drawGauge(MainWindow& window);
  // The damage of the stops as they are; after a run-out no sound and no gauge drawing.
  void resolve(MainWindow& window, bool ranOut);
  void speak(MainWindow& window, int situation);
  void redraw(MainWindow& window);
  void returnToBattle(MainWindow& window);

  int quoteUnit_ = 0;
  int quoteSide_ = 0;
  bool gaugeOverflow_ = false;
};

// The scene is composed in slot 0; when that holds no frame-sized surface (no story picture
// was ever shown), one is made so the scene has somewhere to be drawn.
void ensureSceneSurface(MainWindow& window);

}  // namespace orvane
