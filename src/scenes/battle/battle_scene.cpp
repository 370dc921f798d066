#include "scenes/battle/battle_scene.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/attack_rules.h"
#include "battle/battle_fields.h"
#include "battle/enemy_turn.h"
#include "battle/grid.h"
#include "data/text_tables.h"
#include "game/game_context.h"
#include "game/state_fields_json.h"
#include "graphics/display_slots.h"
#include "platform/gbk.h"
#include "scenes/battle/battle_end.h"
#include "scenes/battle/battle_hud_view.h"
#include "scenes/battle/battle_texts.h"
#include "scenes/menu_hover.h"
#include "scenes/scene_paths.h"

namespace orvane {

namespace {

// The cursor this near the view's edge scrolls it.
constexpr int kEdgeZone = 40;

// Battle menus by number (menu(k)).
constexpr int kCommandMenu = 1;
constexpr int kWeaponMenu = 2;
constexpr int kConfirmMenu = 3;
constexpr int kSecondConfirmMenu = 5;
constexpr int kEndTurnMenu = 6;

// Weapon menu items: 1..6 the fleet's weapons (6 charges the cannon), 7 cancels.
constexpr int kCannonChargeItem = 6;
constexpr int kWeaponCancelItem = 7;

// The phase's number, as the JSON state records it.
constexpr int phaseNumber(BattlePhase p) { return static_cast<int>(p); }

void say(GameContext& game, std::string_view text) { game.messagePanel.setText(text); }

void showStatus(GameContext& game, int slot) {
  game.statusPanel.statusUnit = isSlot(slot) ? &game.battleMap.units[slot] : nullptr;
}

void hideStatus(GameContext& game) { game.statusPanel.statusUnit = nullptr; }

int chargeOf(const BattleMap& map, int slot) {
  return isSlot(slot) ? map.units[slot].cannonCharge : 0;
}

// A ship's first menu is menu charge + 1; a save may hold any charge, so no overflow here.
int menuAfter(int n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

// actingUnit attacks targetUnit in close-up, once the battle's handler has returned.
void openAttackScene(GameContext& game) {
  game.shell.requestSwitch(GameState::Attack, GameEvent::Enter);
}

nlohmann::json battleJson(const BattleMap& map) {
  nlohmann::json out = nlohmann::json::object();
  forEachBattleField(map, jsonFields(out));
  out["playerPhase"] = map.playerPhase;
  out["rangeShown"] = map.rangeShown;
  out["blinkPhase"] = map.blinkPhase;
  out["background"] = gbkToUtf8(nameText(map.backgroundFile));
  out["music"] = gbkToUtf8(nameText(map.musicFile));
  nlohmann::json units = nlohmann::json::array();
  for (const Unit& unit : map.units) units.push_back(unitJson(unit));
  out["units"] = std::move(units);
  return out;
}

}  // namespace

std::string turnMessage(int turn) {
  return std::string(kTurnMessageHead) + std::to_string(turn) + std::string(kTurnMessageTail);
}

BattleScene::BattleScene(GameContext& game) : game_(game), mapCanvas_(game.display) {
  game.battleMap.canvas = &mapCanvas_;
}

BattleScene::~BattleScene() {
  if (game_.battleMap.canvas == &mapCanvas_) game_.battleMap.canvas = nullptr;
}

void BattleScene::prepare() {
  // The two confirmation menus are built from the same table.
  const std::span<const std::string_view> tables[6] = {
      commandMenuItems, weaponMenuItems, confirmMenuItems,
      cannonMenuItems,  confirmMenuItems, endTurnMenuItems};
  for (std::size_t i = 0; i < menus_.size(); ++i) {
    menus_[i].display = &game_.display;
    fillMenu(menus_[i], 140, 28, 100, 60, tables[i]);
  }
}

void BattleScene::activateMenu(int k) {
  if (k < 1 || k > static_cast<int>(menus_.size())) {
    game_.activeMenu = nullptr;
    return;
  }
  ListMenu& opened = menu(k);
  opened.highlight = 0;
  game_.activeMenu = &opened;
}

void BattleScene::handle(int x, int y, GameEvent event) {
  GameContext& game = game_;
  // Ctrl and Tab fast-forward scripts, never a battle.
  game.ctrlHeld = false;
  game.skipRead = false;
  if (event != GameEvent::Enter && endBattleIfDecided(game)) return;
  switch (event) {
    case GameEvent::Enter:
      enter(game);
      break;
    case GameEvent::Resume:
      resume(game);
      break;
    case GameEvent::Tick:
      game.battleMap.stepMove();
      break;
    case GameEvent::EnemyStep:
      if (!enemyStep(game)) return;
      break;
    case GameEvent::Click:
      if (!click(game, x, y)) return;
      break;
    case GameEvent::RightClick:
      rightClick(game);
      break;
    default:
      // Timers and the like only look whether the battle or the player's phase is over.
      switchPhaseIfDone(game);
      return;
  }
  switchPhaseIfDone(game);
  refreshBattleView();
}

void BattleScene::tick(std::uint32_t) {
  GameContext& game = game_;
  BattleMap& map = game.battleMap;
  if (map.moverIndex >= 0) {
    handle(game.cursorX, game.cursorY, GameEvent::Tick);
  } else if (!map.playerPhase) {
    handle(game.cursorX, game.cursorY, GameEvent::EnemyStep);
  }
  // An enemy's attack (or the battle's end) hands over: the battle is no longer drawn.
  if (game.shell.switchPending()) return;

  // One pixel a tick on each axis while the cursor rests near an edge.
  const int dx = edgeScrollX();
  const int dy = edgeScrollY();
  map.viewX += dx;
  map.viewY += dy;
  const bool moved = dx != 0 || dy != 0;

  const bool blinked = map.blinkUnits(true);
  if (!blinked && !moved) return;

  if (moved || blinksWhole_) {
    composeBattleView();
  } else {
    composeBlinkedCells();
  }
  if (game.activeMenu != nullptr) {
    if (const int item = game.activeMenu->hitTest(game.cursorX, game.cursorY); item > 0) {
      game.activeMenu->drawItemHighlighted(item - 1, ListMenu::highlightColour);
    }
  }
  game.shell.paintFrame();
}

int BattleScene::nextWake(std::uint32_t nowMs) const {
  const BattleMap& map = game_.battleMap;
  if (map.moverIndex >= 0 || !map.playerPhase || edgeScrollX() != 0 || edgeScrollY() != 0) {
    return 0;
  }
  // Nothing moves until the sprites blink again: more than the interval after the last.
  const std::int32_t sinceBlink = static_cast<std::int32_t>(nowMs - map.blinkTime);
  return std::max<std::int32_t>(0, BattleMap::kBlinkIntervalMs + 1 - sinceBlink);
}

int BattleScene::edgeScrollX() const {
  const GameContext& game = game_;
  const BattleMap& map = game.battleMap;
  if (game.cursorX < kEdgeZone && map.viewX > 0) return -1;
  // The status panel right of the view never scrolls it.
  if (game.cursorX > kViewWidth - kEdgeZone && game.cursorX < kViewWidth && map.viewX < kMaxViewX) {
    return 1;
  }
  return 0;
}

int BattleScene::edgeScrollY() const {
  const GameContext& game = game_;
  const BattleMap& map = game.battleMap;
  if (game.cursorY < kEdgeZone && map.viewY > 0) return -1;
  if (game.cursorY > kViewHeight - kEdgeZone && map.viewY < kMaxViewY) return 1;
  return 0;
}

void BattleScene::hover(int x, int y) { highlightMenuItemAt(game_, x, y); }

std::vector<PadRect> BattleScene::menuItems() const { return activeMenuItems(game_); }
bool BattleScene::racesTheClock() const {
  const BattleMap& map = game_.battleMap;
  return map.moverIndex >= 0 || !map.playerPhase;
}

ComfortPlace BattleScene::comfortPlace() const {
  const BattleMap& map = game_.battleMap;
  return map.playerPhase && map.moverIndex < 0 ? ComfortPlace::PlayerPhase
                                               : ComfortPlace::Elsewhere;
}

OverlayScene BattleScene::overlayScene() const {
  OverlayScene overlay;
  overlay.statusUnit = game_.statusPanel.statusUnit;
  if (game_.battleMap.unitCount > 0) overlay.hud = battleHudOf(game_.battleMap);
  if (game_.activeMenu == &menus_[kWeaponMenu - 1]) {
    overlay.menuFigures = weaponMenuFigures(*game_.activeMenu, game_.fleet);
  }
  return overlay;
}

void BattleScene::scroll(int dx, int dy) {
  BattleMap& map = game_.battleMap;
  // A step past a bound stops at it; a view already there stays and is not redrawn.
  const int x = std::clamp(map.viewX + dx, 0, kMaxViewX);
  const int y = std::clamp(map.viewY + dy, 0, kMaxViewY);
  if (x == map.viewX && y == map.viewY) return;
  map.viewX = x;
  map.viewY = y;
  refreshBattleView();
}

void BattleScene::composeBattleView() {
  GameContext& game = game_;
  const BattleMap& map = game.battleMap;
  const Rect view{map.viewX, map.viewY, map.viewX + kViewWidth, map.viewY + kViewHeight};
  game.display.blitToFrame(0, 0, view, slot::kMapCanvas);
  // The message box overlaps the status box and is drawn over it; a menu goes over both.
  game.statusPanel.redraw();
  game.messagePanel.redraw();
  if (game.activeMenu != nullptr) game.activeMenu->redraw();
}

namespace {

// Where a panel's redraw reaches on the frame: its background, 20-pixel tiles around the text.
Rect panelArea(const Panel& panel) {
  constexpr int kTile = 20;
  return {panel.x - kTile, panel.y - kTile, panel.x - kTile + panel.width + 39,
          panel.y - kTile + panel.height + 39};
}

}  // namespace

void BattleScene::composeBlinkedCells() {
  GameContext& game = game_;
  const BattleMap& map = game.battleMap;
  // What composeBattleView draws over the view, in its order.
  std::vector<Panel*> over{&game.statusPanel, &game.messagePanel};
  if (game.activeMenu != nullptr) over.push_back(game.activeMenu);
  std::size_t firstCovering = over.size();  // the first of them a cell went under
  std::vector<Rect> covered;                // cells under any of them
  for (int i = 0; i < map.slotsInUse(); ++i) {
    // The blink drew only the units shown; every other cell is on the frame as it is.
    if (!map.showsUnit(i)) continue;
    const Cell cell = BattleMap::cellOf(map.units[static_cast<std::size_t>(i)]);
    if (!onGrid(cell)) continue;  // a damaged map's unit is drawn nowhere
    const Rect seen =
        intersection(cellRect(cell),
                     Rect{map.viewX, map.viewY, map.viewX + kViewWidth, map.viewY + kViewHeight});
    if (seen.width() <= 0 || seen.height() <= 0) continue;
    const Rect onFrame{seen.left - map.viewX, seen.top - map.viewY, seen.right - map.viewX,
                       seen.bottom - map.viewY};
    game.display.blitToFrame(onFrame.left, onFrame.top, seen, slot::kMapCanvas);
    bool underAPanel = false;
    for (std::size_t k = 0; k < over.size(); ++k) {
      if (!overlaps(onFrame, panelArea(*over[k]))) continue;
      firstCovering = std::min(firstCovering, k);
      underAPanel = true;
    }
    if (underAPanel) covered.push_back(onFrame);
  }
  // Over each such cell, that panel and every one drawn after it again: those before lie under
  // no changed cell. Panels are opaque, so outside the cells the frame already shows them.
  for (const Rect& cell : covered) {
    game.display.clipFrame(cell);
    for (std::size_t k = firstCovering; k < over.size(); ++k) over[k]->redraw();
  }
  game.display.unclipFrame();
}

void BattleScene::refreshBattleView() {
  composeBattleView();
  game_.shell.paintFrame();
}

void BattleScene::writeState(nlohmann::json& state) const {
  state["openMenu"] = openMenu_;
  state["battle"] = battleJson(game_.battleMap);
  state["battle"]["battlePhase"] = phaseNumber(battlePhase_);
  state["battle"]["nextPhase"] = phaseNumber(nextPhase_);
}

bool BattleScene::endBattleIfDecided(GameContext& game) {
  const BattleOutcome outcome = game.battleMap.checkOutcome();
  if (outcome == BattleOutcome::None) return false;
  settleBattle(outcome, game.battleMap, game.fleet);
  game.shell.requestSwitch(GameState::Story, GameEvent::Resume);
  return true;
}

void BattleScene::enter(GameContext& game) {
  BattleMap& map = game.battleMap;
  game.display.clearFrame();
  map.loadMap(game.mapNumber, game.fleet, game.files);
  game.musicPlayer.playMusic(musicPath(nameText(map.musicFile)));
  map.prepareMap();
  say(game, turnMessage(map.turn));
  openMenu_ = 0;
  // A menu the story left active (its choices) must not hang over the battle map.
  game.activeMenu = nullptr;
  battlePhase_ = BattlePhase::Message;
  nextPhase_ = BattlePhase::SelectShip;
  hideStatus(game);
  map.playerPhase = true;
  map.beginPhase(true);
}

void BattleScene::resume(GameContext& game) {
  // Back from the attack scene, whose sounds played over the map's music: it starts over.
  game.musicPlayer.playMusic(musicPath(nameText(game.battleMap.musicFile)));
  battlePhase_ = BattlePhase::SelectShip;
  say(game, "");
  hideStatus(game);
  openMenu_ = 0;
}

bool BattleScene::enemyStep(GameContext& game) {
  BattleMap& map = game.battleMap;
  hideStatus(game);
  const int enemy = firstWaitingEnemy(map);
  if (enemy < 0) {
    startPlayersTurn(game);
    return true;
  }
  if (takeEnemyStep(map, enemy).action == EnemyAction::Attack) {
    openAttackScene(game);
    return false;
  }
  return true;
}

void BattleScene::startPlayersTurn(GameContext& game) {
  BattleMap& map = game.battleMap;
  map.playerPhase = true;
  map.beginPhase(true);
  if (map.turn < std::numeric_limits<std::int32_t>::max()) ++map.turn;
  say(game, turnMessage(map.turn));
  battlePhase_ = BattlePhase::Message;
  nextPhase_ = BattlePhase::SelectShip;
}

bool BattleScene::click(GameContext& game, int x, int y) {
  if (game.panelsHidden) {
    // The panels come back; the click does nothing else.
    game.messagePanel.redraw();
    if (openMenu_ != 0 && game.activeMenu != nullptr) game.activeMenu->redraw();
    game.panelsHidden = false;
    game.shell.paintFrame();
    return false;
  }

  bool wantCancel = false;
  switch (battlePhase_) {
    case BattlePhase::SelectShip:
      selectShip(game, x, y);
      break;
    case BattlePhase::ChooseDestination:
      chooseDestination(game, x, y);
      break;
    case BattlePhase::MenuOpen:
      if (!menuItem(game, wantCancel)) return false;
      break;
    case BattlePhase::Message:
      say(game, "");
      battlePhase_ = nextPhase_;
      break;
    case BattlePhase::ChooseTarget:
      chooseTarget(game, x, y);
      break;
  }

  // The move range while a destination is chosen, the weapon range while a target is.
  BattleMap& map = game.battleMap;
  const bool choosing = battlePhase_ == BattlePhase::ChooseDestination ||
                        battlePhase_ == BattlePhase::ChooseTarget;
  if (choosing && isSlot(map.actingUnit)) {
    const Unit& ship = map.units[map.actingUnit];
    map.showRange(BattleMap::cellOf(ship),
                  battlePhase_ == BattlePhase::ChooseDestination ? ship.move
                                                                        : ship.weapon.range);
  } else if (!choosing) {
    map.clearHighlights();
  }
  if (wantCancel) cancel(game);
  return true;
}

void BattleScene::selectShip(GameContext& game, int x, int y) {
  BattleMap& map = game.battleMap;
  map.clickedCell = map.cellAt(x, y);
  const int u = map.unitAt(map.clickedCell);
  if (u < 0) return;
  map.actingUnit = u;
  showStatus(game, u);
  const Unit& ship = map.units[u];
  // Enemies and ships that have acted are only shown; during the enemy's phase an enemy
  // that has not acted yet is still the enemy's to move.
  if (!isPlayerSlot(u) || BattleMap::actState(ship) != ActState::MayAct) return;
  const int charge = ship.cannonCharge;
  openMenu_ = menuAfter(charge);
  if (charge > 0) {
    // A charged flagship fires from where it stands.
    activateMenu(openMenu_);
    battlePhase_ = BattlePhase::MenuOpen;
    say(game, kCannonReady);
  } else {
    say(game, kChooseDestination);
    battlePhase_ = BattlePhase::Message;
    nextPhase_ = BattlePhase::ChooseDestination;
  }
}

void BattleScene::chooseDestination(GameContext& game, int x, int y) {
  BattleMap& map = game.battleMap;
  map.clickedCell = map.cellAt(x, y);
  const int v = map.unitAt(map.clickedCell);
  if (v != -1 && v != map.actingUnit) return;
  if (v == -1 && !map.canMoveTo(map.clickedCell)) return;
  // The ship's own cell keeps it where it stands.
  map.startMove(map.actingUnit, map.clickedCell);
  openMenu_ = kCommandMenu;
  activateMenu(kCommandMenu);
  battlePhase_ = BattlePhase::MenuOpen;
  say(game, "");
}

bool BattleScene::menuItem(GameContext& game, bool& wantCancel) {
  const int item = game.activeMenu != nullptr ? game.activeMenu->highlight : 0;
  if (item == 0) return true;
  BattleMap& map = game.battleMap;
  const int n = openMenu_;
  const int acting = map.actingUnit;
  const int charge = chargeOf(map, acting);

  if (n == menuAfter(charge)) {
    // The ship's first menu: the command menu, or the cannon menu of a charged flagship.
    if (item == 1) {
      if (acting == kFlagshipSlot && charge == 0) {
        openMenu_ = menuAfter(n);
        activateMenu(openMenu_);
        say(game, kChooseWeapon);
      } else {
        searchTarget(game);
      }
    } else if (item == 2) {
      wantCancel = true;
    } else if (item == 3) {
      endAction(map, acting);
      backToSelection(game);
    }
  } else if (n == kWeaponMenu) {
    if (item == kWeaponCancelItem) {
      wantCancel = true;
    } else if (item >= 1 && item <= kCannonChargeItem) {
      if (item == kCannonChargeItem) {
        chargeCannon(map, game.fleet);  // copies the cannon in and ends the action
        backToSelection(game);
        return true;
      }
      // The copy stays with the flagship even if the attack is called off.
      pickFleetWeapon(map, game.fleet, item - 1);
      if (!hasAmmo(map.units[kFlagshipSlot].weapon)) {
        say(game, kNoAmmo);
        battlePhase_ = BattlePhase::Message;
        nextPhase_ = BattlePhase::MenuOpen;
      } else {
        searchTarget(game);
      }
    }
  } else if (n == kConfirmMenu || n == kSecondConfirmMenu) {
    if (item != 1) {
      wantCancel = true;
      return true;
    }
    commitAttack(map, game.fleet);
    // The attack scene enters, draws itself and speaks its opening line first; only then does
    // the battle clear the message panel and the menu they share (the line stays on screen
    // but no longer in the panel's text). The order shows in the message the attack scene
    // draws next and in the game's state: it is kept on purpose.
    game.shell.requestSwitch(GameState::Attack, GameEvent::Enter,
                             [this] { afterAttackOpened(); });
    return false;
  } else if (n == kEndTurnMenu) {
    closeMenus(game);
    if (item == 1) {
      // Every ship is done: the phase-switch check hands the turn to the enemy.
      for (Unit& u : map.units) BattleMap::markDone(u);
    }
  }
  return true;
}

void BattleScene::afterAttackOpened() {
  GameContext& game = game_;
  // The battle is drawn again when the scene returns.
  battlePhase_ = BattlePhase::SelectShip;
  say(game, "");
  hideStatus(game);
  game.activeMenu = nullptr;
}

void BattleScene::closeMenus(GameContext& game) {
  openMenu_ = 0;
  game.activeMenu = nullptr;
  say(game, "");
  battlePhase_ = BattlePhase::SelectShip;
}

void BattleScene::backToSelection(GameContext& game) {
  closeMenus(game);
  hideStatus(game);
}

void BattleScene::searchTarget(GameContext& game) {
  BattleMap& map = game.battleMap;
  const int target = firstTargetInRange(map, map.actingUnit);
  battlePhase_ = BattlePhase::Message;
  if (target >= 0) {
    nextPhase_ = BattlePhase::ChooseTarget;
    // Escorts have no weapon menu: their confirm menu is still the third.
    if (map.actingUnit != kFlagshipSlot) openMenu_ = menuAfter(openMenu_);
    say(game, kChooseTarget);
    game.activeMenu = nullptr;
  } else {
    // After the acknowledgement the same menu is offered again.
    nextPhase_ = BattlePhase::MenuOpen;
    say(game, kNoTarget);
  }
}

void BattleScene::chooseTarget(GameContext& game, int x, int y) {
  BattleMap& map = game.battleMap;
  map.clickedCell = map.cellAt(x, y);
  const int t = map.unitAt(map.clickedCell);
  if (t <= 3 || !isSlot(map.actingUnit)) return;
  map.targetUnit = t;
  if (!canAttack(map, map.actingUnit, t)) return;
  openMenu_ = menuAfter(openMenu_);
  activateMenu(openMenu_);
  battlePhase_ = BattlePhase::MenuOpen;
  say(game, kConfirmAttack);
  showStatus(game, t);
}

void BattleScene::rightClick(GameContext& game) {
  // The enemies' turn is theirs: the end-turn menu would let the player take it from them.
  if (!game.battleMap.playerPhase) return;
  if (openMenu_ == 0 && battlePhase_ == BattlePhase::SelectShip) {
    openMenu_ = kEndTurnMenu;
    activateMenu(kEndTurnMenu);
    battlePhase_ = BattlePhase::MenuOpen;
    say(game, kEndingTurn);
  } else if (openMenu_ == kEndTurnMenu) {
    closeMenus(game);
  } else {
    cancel(game);
  }
}

void BattleScene::cancel(GameContext& game) {
  BattleMap& map = game.battleMap;
  int n = openMenu_;
  const int charge = chargeOf(map, map.actingUnit);
  if (charge < n) {
    n -= 1;
    openMenu_ = n;
  }
  if (n != 0 && n != charge) {
    // One menu back. Escorts go from their confirm menu straight to the command menu.
    if (map.actingUnit != kFlagshipSlot && n == kWeaponMenu) n = kCommandMenu;
    openMenu_ = n;
    activateMenu(n);
    // Backing out of the choice of a target: the menu is on screen, so its clicks count.
    const bool choosingTarget =
        battlePhase_ == BattlePhase::ChooseTarget ||
        (battlePhase_ == BattlePhase::Message &&
         nextPhase_ == BattlePhase::ChooseTarget);
    if (choosingTarget) {
      battlePhase_ = BattlePhase::MenuOpen;
      map.clearHighlights();
      say(game, "");
    }
    return;
  }
  // All the way out: the ship goes back to where it stood.
  map.clearHighlights();
  map.undoMove(map.actingUnit);
  backToSelection(game);
}

void BattleScene::switchPhaseIfDone(GameContext& game) {
  BattleMap& map = game.battleMap;
  if (!map.playerPhase) return;
  for (int i = 0; i < map.slotsInUse(); ++i) {
    if (BattleMap::actState(map.units[i]) == ActState::MayAct) return;
  }
  map.playerPhase = false;
  map.beginPhase(false);
  say(game, kEnemyTurn);
  battlePhase_ = BattlePhase::SelectShip;
}

}  // namespace orvane
