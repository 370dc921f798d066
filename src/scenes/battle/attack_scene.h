#pragma once
#include <cstdint>
#include <optional>

#include "comfort/battle_readout.h"
#include "data/records.h"
#include "game/scene.h"

namespace orvane {

class GameContext;

// State 4: one attack in close-up. Shows the target's picture with the attacker's name and
// a gauge the player stops twice: for the player's attacks the stops set the power and
// decide hit and critical hit, for an enemy's they decide how much armour counts. The
// player's ship involved speaks a line at each turn of events. Returns to the battle with
// Resume once the result has been acknowledged.
class AttackScene : public Scene {
 public:
  explicit AttackScene(GameContext& game) : game_(game) {}

  void handle(int x, int y, GameEvent event) override;
  // Sends Tick while the gauge runs (between the first and the third click).
  void tick(std::uint32_t nowMs) override;
  // 0 while the gauge runs, else no wake.
  int nextWake(std::uint32_t nowMs) const override;
  // While the gauge runs.
  bool racesTheClock() const override { return gaugeRuns(); }
  // The last attack's damage beside the target's picture, where the gauge's zones are, and an
  // enemy's attack until its first click.
  OverlayScene overlayScene() const override;
  void writeState(nlohmann::json& state) const override;

  // The gauge of the attack under way (or of the last one).
  AttackGauge& gauge() { return gauge_; }
  const AttackGauge& gauge() const { return gauge_; }

  // The player slot whose lines are spoken, and whether it attacks (0) or is attacked (1).
  int quoteUnit() const { return quoteUnit_; }
  int quoteSide() const { return quoteSide_; }
  // The gauge passed 100 before the first stop.
  bool gaugeOverflow() const { return gaugeOverflow_; }
  // What the battle read-out shows of the attack under way: none until it is resolved.
  // Beside the rules: no rule reads it and it is never saved.
  const std::optional<AttackReport>& attackReadout() const { return attackReadout_; }

 private:
  void enter(GameContext& game);
  bool gaugeRuns() const;
  void moveGauge(GameContext& game);
  void click(GameContext& game);
  // The bar for the attacker's weapon in slot 8, and the gauge at rest with its figures.
  void setupGauge(GameContext& game, const WeaponType& weapon);
  void drawGauge(GameContext& game);
  // The damage of the stops as they are; after a run-out no sound and no gauge drawing.
  void resolve(GameContext& game, bool ranOut);
  void speak(GameContext& game, int situation);
  void redraw(GameContext& game);
  void returnToBattle(GameContext& game);

  GameContext& game_;
  AttackGauge gauge_{};
  int quoteUnit_ = 0;
  int quoteSide_ = 0;
  bool gaugeOverflow_ = false;
  std::optional<AttackReport> attackReadout_;
  // An enemy's attack: who attacks whom and when it opened, for the HUD's cue and the
  // defence guard (beside the rules, never saved).
  std::optional<EnemyAttackCue> enemyCue_;
};

// The scene is composed in slot 0; when that holds no frame-sized surface (no story picture
// was ever shown), one is made so the scene has somewhere to be drawn.
void ensureSceneSurface(GameContext& game);

}  // namespace orvane
