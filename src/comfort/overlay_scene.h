#pragma once
#include <optional>
#include <vector>

#include "comfort/battle_hud.h"
#include "comfort/battle_readout.h"
#include "comfort/gauge_marks.h"
#include "gamepad/pad_controls.h"
#include "platform/pad_input.h"

namespace orvane {

class Unit;

// Where the game stands, as far as the overlays care: they open only where no clock of the
// game runs on behind them.
enum class ComfortPlace { Elsewhere, Title, Script, PlayerPhase };

// The reading modes a corner mark shows while they are on.
enum class ReadingMark { AutoAdvance, SkipRead };

// What the game shows now, for the overlays drawn with it.
struct OverlayScene {
  int hoveredSlot = 0;                  // the load menu's slot under the mouse, 0 for none
  std::optional<AttackReport> attack;   // with battle_readout on
  const Unit* statusUnit = nullptr;     // the status panel's unit, with battle_readout on
  std::optional<PadPoint> padCursor;    // the cursor a pad moves, while a pad is in use
  std::optional<PadFamily> padFamily;   // the pad's labels for the help overlay, once one is used
  std::vector<ReadingMark> readingMarks;  // auto-advance and Tab's skip, while on
  std::optional<GaugeZones> gaugeZones;   // the attack gauge's zones, with gauge_marks on
  // Battle HUD: what the battle asks (with battle_hud on), and an enemy's attack that has
  // opened and not yet been clicked (drawn with battle_hud on; the defence guard reads it).
  std::optional<BattleHud> hud;
  std::optional<EnemyAttackCue> enemyAttack;
  // The weapon menu's figures beside its items, with battle_readout on.
  std::vector<MenuFigures> menuFigures;

  // Nothing to draw over the frame but, perhaps, the slot note (which needs the game's files).
  bool drawsNothing() const {
    return !attack && statusUnit == nullptr && !padCursor && readingMarks.empty() && !gaugeZones &&
           !hud && !enemyAttack && menuFigures.empty();
  }
};

}  // namespace orvane
