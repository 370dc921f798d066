#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "battle/grid.h"
#include "data/fleet.h"
#include "data/records.h"

namespace orvane {

class Clock;
class GameFiles;
class MapCanvas;
struct MapFileData;

// A unit's progress within a phase, kept in the unit record's int32 `actState`.
enum class ActState : std::int32_t {
  MayAct = 0,  // may still act in this phase
  Moved = 1,   // an enemy that has moved and may still attack
  Done = 2,
};

// How the end check of a battle came out.
enum class BattleOutcome {
  None,
  VictoryNoEnemies,  // every enemy gone: the score is clamped at 0 afterwards
  Victory,           // the map's WIN rule
  Defeat,
};

// The state of the current battle. The window owns one for the whole run; every battle
// reuses it, so values a map file does not set stay from the previous battle.
class BattleMap {
 public:
  BattleMap();
  virtual ~BattleMap() = default;
  BattleMap(const BattleMap&) = delete;
  BattleMap& operator=(const BattleMap&) = delete;

  // Empty map: no units, view at the top left, turn 1, no mover.
  virtual void reset();

  // --- map file --------------------------------------------------------------------------
  // Reads MAP\MAP<n>.DAT: the flagship from the fleet, escorts from shipTable with the fleet's
  // escort strength, enemies from ENM lines, the rules and file names. False when the file
  // could not be read (the battle then has no units). The rules are set first (applyMap), then
  // each background the file names is loaded through `canvas`.
  bool loadMap(int n, const Fleet& fleet, const GameFiles& files);
  // The start of a battle from a map file already read (loadMap, or a tool given the bytes):
  // the battle emptied, the file's rules applied, then its backgrounds loaded through `canvas`.
  void startMap(const MapFileData& data, const Fleet& fleet);
  // A parsed map file's rules, ships and enemies onto the battle; draws nothing.
  void applyMap(const MapFileData& data, const Fleet& fleet);

  // actState for the start of a phase: the side that begins may act (0), everything else,
  // and every gone slot, is done (2) with its home cell set to its cell.
  void beginPhase(bool playersPhase);

  // The end check: no enemies left, the WIN rule, the flagship lost, the LOSE rule.
  BattleOutcome checkOutcome() const;

  // --- grid -----------------------------------------------------------------------------
  // The cell under a window point of the map view (not limited to the grid).
  Cell cellAt(int x, int y) const;
  // The flag word of a cell; 0 outside the grid.
  std::int32_t cellFlags(Cell cell) const;
  // Whether a cell lies within sight of a player slot 0..3 (empty slots count too).
  bool seenByPlayer(Cell cell) const;
  // Sets inSight on a cell in the players' sight; clears both flags of any other.
  void refreshSight(Cell cell);
  // Every cell within `distance` of `centre` gets inSight; nothing is cleared.
  void revealAround(Cell centre, std::int64_t distance);
  // The visible unit on a cell, or -1. Refreshes the cell's sight first.
  int unitAt(Cell cell);
  // Whether actingUnit may move to the cell: free and within its move.
  bool canMoveTo(Cell cell);
  // The unit takes the cell at once; its picture travels there by stepMove.
  void startMove(int slot, Cell destination);
  // One animation step: columns first, then rows.
  void stepMove();
  // The unit goes back to its home cell.
  void undoMove(int slot);
  // Highlights every cell within `distance`; nothing while a range is shown.
  void showRange(Cell centre, std::int64_t distance);
  void clearHighlights();

  // --- drawing (through `canvas`; nothing without one) ------------------------------------
  // The whole canvas at the start of a battle: background, grid, first sight, first sprites.
  void prepareMap();
  // The unit sprites switch frames once more than this has passed since the last switch.
  static constexpr std::int32_t kBlinkIntervalMs = 500;
  // Draws every unit. Switching: only when more than kBlinkIntervalMs have passed since the
  // last switch, flipping the sprite frame and restoring each cell first. True when it drew.
  bool blinkUnits(bool switching);
  // Unit `slot`'s sprite on a cell, if it is shown (player ships when present, enemies when
  // present and their own cell is in sight).
  void drawUnit(int slot, Cell cell, bool restoring);
  // Whether drawUnit draws unit `slot` (a blink leaves the cells of the others as they were).
  bool showsUnit(int slot) const;
  // Background, unit, highlight and outline of one cell.
  void repaintCell(Cell cell);
  // The unit is destroyed: gone, and its cell shows the plain background.
  void removeUnit(int slot);

  // Whether `slot` holds a unit in play.
  bool present(int slot) const { return isSlot(slot) && units[slot].gone == 0; }
  // The slots the battle's rules walk: 0..unitCount - 1, never past the last slot.
  int slotsInUse() const { return unitCount < 0 ? 0 : std::min<int>(unitCount, kUnitSlots); }
  static Cell cellOf(const Unit& u) { return {u.x, u.y}; }
  static void setHome(Unit& u) {
    u.homeX = u.x;
    u.homeY = u.y;
  }
  // The unit is done for this phase: it stays where it stands.
  static void markDone(Unit& u) {
    setActState(u, ActState::Done);
    setHome(u);
  }
  static ActState actState(const Unit& u) { return static_cast<ActState>(u.actState); }
  static void setActState(Unit& u, ActState state) { u.actState = static_cast<std::int32_t>(state); }

  std::uint32_t nowMs() const;

  // --- fields, in the game's order --------------------------------------------------------
  NameField backgroundFile{};  // BMP key
  NameField musicFile{};       // BGM key
  bool rangeShown = false;
  std::array<std::array<std::int32_t, kGridRows>, kGridColumns> cells{};  // [column][row]
  Cell clickedCell;
  std::array<Unit, kUnitSlots> units;
  std::int32_t actingUnit = -1;
  std::int32_t targetUnit = 0;
  std::int32_t unitCount = 0;  // 4 + enemies read; 0 when no file was read
  std::int32_t viewX = 0;      // 0..230
  std::int32_t viewY = 0;      // 0..600
  bool playerPhase = true;
  std::int32_t winRule = 0;
  std::int32_t winNumber = 0;
  std::int32_t loseRule = 0;
  std::int32_t loseNumber = 0;
  std::int32_t turn = 1;
  std::int32_t winPoints = 0;
  std::uint32_t blinkTime = 0;
  bool blinkPhase = true;  // true: first sprite frame
  std::int32_t moverIndex = -1;
  std::int32_t moverX = 0;
  std::int32_t moverY = 0;

  // Drawing and time, set by the battle view (the canvas is owned there).
  MapCanvas* canvas = nullptr;
  const Clock* clock = nullptr;

 private:
  std::int32_t* flagWord(Cell cell);
  // Every slot emptied but the flagship's, taken from the fleet; the player's first turn.
  void clearForMap(const Fleet& fleet);
};

// Whether a unit's picture names a row of the sprite sheet and an attack-scene picture.
bool hasUnitPicture(const Unit& unit);

}  // namespace orvane
