#include "battle/scene/battle_flow.h"

#include <cstdint>
#include <limits>
#include <string>

#include "app/main_window.h"
#include "battle/attack_rules.h"
#include "battle/enemy_turn.h"
#include "battle/scene/battle_end.h"
#include "battle/scene/battle_texts.h"
#include "platform/game_paths.h"

namespace orvane {

namespace {

// Battle menus by number (battleMenus[k - 1]).
constexpr int kCommandMenu = 1;
constexpr int kWeaponMenu = 2;
constexpr int kConfirmMenu = 3;
constexpr int kSecondConfirmMenu = 5;
constexpr int kEndTurnMenu = 6;

// Weapon menu items: 1..6 the fleet's weapons (6 charges the cannon), 7 cancels.
constexpr int kCannonChargeItem = 6;
constexpr int kWeaponCancelItem = 7;

constexpr int phase(BattlePhase p) { return static_cast<int>(p); }

void say(MainWindow& window, std::string_view text) { window.messagePanel.setText(text); }

void showStatus(MainWindow& window, int slot) {
  window.statusPanel.statusUnit = isSlot(slot) ? &window.battleMap.units[slot] : nullptr;
}

void hideStatus(MainWindow& window) { window.statusPanel.statusUnit = nullptr; }

int chargeOf(const BattleMap& map, int slot) {
  return isSlot(slot) ? map.units[slot].cannonCharge : 0;
}

// A ship's first menu is menu charge + 1; a save may hold any charge, so no overflow here.
int menuAfter(int n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

// actingUnit attacks targetUnit in close-up; the scene has drawn itself when this returns.
void openAttackScene(MainWindow& window) {
  window.setState(GameState::AttackScene);
  window.dispatch(window.cursorX, window.cursorY, GameEvent::Enter);
}

}  // namespace

std::string turnMessage(int turn) {
  return std::string(kTurnMessageHead) + std::to_string(turn) + std::string(kTurnMessageTail);
}

void activateBattleMenu(MainWindow& window, int k) {
  if (k < 1 || k > static_cast<int>(window.battleMenus.size())) {
    window.activeMenu = nullptr;
    return;
  }
  ListMenu& menu = window.battleMenus[static_cast<std::size_t>(k - 1)];
  menu.highlight = 0;
  window.activeMenu = &menu;
}

void BattleFlow::handle(MainWindow& window, int x, int y, GameEvent event) {
  // Ctrl fast-forwards scripts, never a battle.
  window.ctrlHeld = false;
  if (event != GameEvent::Enter && endBattleIfDecided(window)) return;
  switch (event) {
    case GameEvent::Enter:
      enter(window);
      break;
    case GameEvent::Resume:
      resume(window);
      break;
    case GameEvent::Tick:
      window.battleMap.stepMove();
      break;
    case GameEvent::EnemyStep:
      if (!enemyStep(window)) return;
      break;
    case GameEvent::Click:
      if (!click(window, x, y)) return;
      break;
    case GameEvent::RightClick:
      rightClick(window);
      break;
    default:
      // Timers and the like only look whether the battle or the player's phase is over.
      switchPhaseIfDone(window);
      return;
  }
  switchPhaseIfDone(window);
  window.refreshBattleView();
}

bool BattleFlow::endBattleIfDecided(MainWindow& window) {
  const BattleOutcome outcome = window.battleMap.checkOutcome();
  if (outcome == BattleOutcome::None) return false;
  settleBattle(outcome, window.battleMap, window.fleet);
  window.setState(GameState::Story);
  window.dispatch(window.cursorX, window.cursorY, GameEvent::Resume);
  return true;
}

void BattleFlow::enter(MainWindow& window) {
  BattleMap& map = window.battleMap;
  window.display.clearFrame();
  map.loadMap(window.mapNumber, window.fleet, window.files());
  window.musicPlayer.playMusic(musicPath(nameText(map.musicFile)));
  map.prepareMap();
  say(window, turnMessage(map.turn));
  window.openMenu = 0;
  // A menu the story left active (its choices) must not hang over the battle map.
  window.activeMenu = nullptr;
  battlePhase_ = phase(BattlePhase::Message);
  nextPhase_ = phase(BattlePhase::SelectShip);
  hideStatus(window);
  map.playerPhase = true;
  map.beginPhase(true);
}

void BattleFlow::resume(MainWindow& window) {
  // Back from the attack scene, whose sounds played over the map's music: it starts over.
  window.musicPlayer.playMusic(musicPath(nameText(window.battleMap.musicFile)));
  battlePhase_ = phase(BattlePhase::SelectShip);
  say(window, "");
  hideStatus(window);
  window.openMenu = 0;
}

bool BattleFlow::enemyStep(MainWindow& window) {
  BattleMap& map = window.battleMap;
  hideStatus(window);
  const int enemy = firstWaitingEnemy(map);
  if (enemy < 0) {
    startPlayersTurn(window);
    return true;
  }
  if (takeEnemyStep(map, enemy).action == EnemyAction::Attack) {
    openAttackScene(window);
    return false;
  }
  return true;
}

void BattleFlow::startPlayersTurn(MainWindow& window) {
  BattleMap& map = window.battleMap;
  map.playerPhase = true;
  map.beginPhase(true);
  if (map.turn < std::numeric_limits<std::int32_t>::max()) ++map.turn;
  say(window, turnMessage(map.turn));
  battlePhase_ = phase(BattlePhase::Message);
  nextPhase_ = phase(BattlePhase::SelectShip);
}

bool BattleFlow::click(MainWindow& window, int x, int y) {
  if (window.panelsHidden) {
    // The panels come back; the click does nothing else.
    window.messagePanel.redraw();
    if (window.openMenu != 0 && window.activeMenu != nullptr) window.activeMenu->redraw();
    window.panelsHidden = false;
    window.paintFrame();
    return false;
  }

  bool wantCancel = false;
  switch (static_cast<BattlePhase>(battlePhase_)) {
    case BattlePhase::SelectShip:
      selectShip(window, x, y);
      break;
    case BattlePhase::ChooseDestination:
      chooseDestination(window, x, y);
      break;
    case BattlePhase::MenuOpen:
      if (!menuItem(window, wantCancel)) return false;
      break;
    case BattlePhase::Message:
      say(window, "");
      battlePhase_ = nextPhase_;
      break;
    case BattlePhase::ChooseTarget:
      chooseTarget(window, x, y);
      break;
  }

  // The move range while a destination is chosen, the weapon range while a target is.
  BattleMap& map = window.battleMap;
  const bool choosing = battlePhase_ == phase(BattlePhase::ChooseDestination) ||
                        battlePhase_ == phase(BattlePhase::ChooseTarget);
  if (choosing && isSlot(map.actingUnit)) {
    const Unit& ship = map.units[map.actingUnit];
    map.showRange(BattleMap::cellOf(ship),
                  battlePhase_ == phase(BattlePhase::ChooseDestination) ? ship.move
                                                                        : ship.weapon.range);
  } else if (!choosing) {
    map.clearHighlights();
  }
  if (wantCancel) cancel(window);
  return true;
}

void BattleFlow::selectShip(MainWindow& window, int x, int y) {
  BattleMap& map = window.battleMap;
  map.clickedCell = map.cellAt(x, y);
  const int u = map.unitAt(map.clickedCell);
  if (u < 0) return;
  map.actingUnit = u;
  showStatus(window, u);
  const Unit& ship = map.units[u];
  // Enemies and ships that have acted are only shown; during the enemy's phase an enemy
  // that has not acted yet is still the enemy's to move.
  if (!isPlayerSlot(u) || ship.actState != 0) return;
  const int charge = ship.cannonCharge;
  window.openMenu = menuAfter(charge);
  if (charge > 0) {
    // A charged flagship fires from where it stands.
    activateBattleMenu(window, window.openMenu);
    battlePhase_ = phase(BattlePhase::MenuOpen);
    say(window, kCannonReady);
  } else {
    say(window, kChooseDestination);
    battlePhase_ = phase(BattlePhase::Message);
    nextPhase_ = phase(BattlePhase::ChooseDestination);
  }
}

void BattleFlow::chooseDestination(MainWindow& window, int x, int y) {
  BattleMap& map = window.battleMap;
  map.clickedCell = map.cellAt(x, y);
  const int v = map.unitAt(map.clickedCell);
  if (v != -1 && v != map.actingUnit) return;
  if (v == -1 && !map.canMoveTo(map.clickedCell)) return;
  // The ship's own cell keeps it where it stands.
  map.startMove(map.actingUnit, map.clickedCell);
  window.openMenu = kCommandMenu;
  activateBattleMenu(window, kCommandMenu);
  battlePhase_ = phase(BattlePhase::MenuOpen);
  say(window, "");
}

bool BattleFlow::menuItem(MainWindow& window, bool& wantCancel) {
  const int item = window.activeMenu != nullptr ? window.activeMenu->highlight : 0;
  if (item == 0) return true;
  BattleMap& map = window.battleMap;
  const int n = window.openMenu;
  const int acting = map.actingUnit;
  const int charge = chargeOf(map, acting);

  if (n == menuAfter(charge)) {
    // The ship's first menu: the command menu, or the cannon menu of a charged flagship.
    if (item == 1) {
      if (acting == 0 && charge == 0) {
        window.openMenu = menuAfter(n);
        activateBattleMenu(window, window.openMenu);
        say(window, kChooseWeapon);
      } else {
        searchTarget(window);
      }
    } else if (item == 2) {
      wantCancel = true;
    } else if (item == 3) {
      endAction(map, acting);
      backToSelection(window);
    }
  } else if (n == kWeaponMenu) {
    if (item == kWeaponCancelItem) {
      wantCancel = true;
    } else if (item >= 1 && item <= kCannonChargeItem) {
      if (item == kCannonChargeItem) {
        chargeCannon(map, window.fleet);  // copies the cannon in and ends the action
        backToSelection(window);
        return true;
      }
      // The copy stays with the flagship even if the attack is called off.
      pickFleetWeapon(map, window.fleet, item - 1);
      if (!hasAmmo(map.units[0].weapon)) {
        say(window, kNoAmmo);
        battlePhase_ = phase(BattlePhase::Message);
        nextPhase_ = phase(BattlePhase::MenuOpen);
      } else {
        searchTarget(window);
      }
    }
  } else if (n == kConfirmMenu || n == kSecondConfirmMenu) {
    if (item != 1) {
      wantCancel = true;
      return true;
    }
    commitAttack(map, window.fleet);
    openAttackScene(window);
    // The battle is drawn again when the scene returns.
    battlePhase_ = phase(BattlePhase::SelectShip);
    say(window, "");
    hideStatus(window);
    window.activeMenu = nullptr;
    return false;
  } else if (n == kEndTurnMenu) {
    closeMenus(window);
    if (item == 1) {
      // Every ship is done: the phase-switch check hands the turn to the enemy.
      for (Unit& u : map.units) BattleMap::markDone(u);
    }
  }
  return true;
}

void BattleFlow::closeMenus(MainWindow& window) {
  window.openMenu = 0;
  window.activeMenu = nullptr;
  say(window, "");
  battlePhase_ = phase(BattlePhase::SelectShip);
}

void BattleFlow::backToSelection(MainWindow& window) {
  closeMenus(window);
  hideStatus(window);
}

void BattleFlow::searchTarget(MainWindow& window) {
  BattleMap& map = window.battleMap;
  const int target = firstTargetInRange(map, map.actingUnit);
  battlePhase_ = phase(BattlePhase::Message);
  if (target >= 0) {
    nextPhase_ = phase(BattlePhase::ChooseTarget);
    // Escorts have no weapon menu: their confirm menu is still the third.
    if (map.actingUnit != 0) window.openMenu = menuAfter(window.openMenu);
    say(window, kChooseTarget);
    window.activeMenu = nullptr;
  } else {
    // After the acknowledgement the same menu is offered again.
    nextPhase_ = phase(BattlePhase::MenuOpen);
    say(window, kNoTarget);
  }
}

void BattleFlow::chooseTarget(MainWindow& window, int x, int y) {
  BattleMap& map = window.battleMap;
  map.clickedCell = map.cellAt(x, y);
  const int t = map.unitAt(map.clickedCell);
  if (t <= 3 || !isSlot(map.actingUnit)) return;
  map.targetUnit = t;
  if (!canAttack(map, map.actingUnit, t)) return;
  window.openMenu = menuAfter(window.openMenu);
  activateBattleMenu(window, window.openMenu);
  battlePhase_ = phase(BattlePhase::MenuOpen);
  say(window, kConfirmAttack);
  showStatus(window, t);
}

void BattleFlow::rightClick(MainWindow& window) {
  // The enemies' turn is theirs: the end-turn menu would let the player take it from them.
  if (!window.battleMap.playerPhase) return;
  if (window.openMenu == 0 && battlePhase_ == phase(BattlePhase::SelectShip)) {
    window.openMenu = kEndTurnMenu;
    activateBattleMenu(window, kEndTurnMenu);
    battlePhase_ = phase(BattlePhase::MenuOpen);
    say(window, kEndingTurn);
  } else if (window.openMenu == kEndTurnMenu) {
    closeMenus(window);
  } else {
    cancel(window);
  }
}

void BattleFlow::cancel(MainWindow& window) {
  BattleMap& map = window.battleMap;
  int n = window.openMenu;
  const int charge = chargeOf(map, map.actingUnit);
  if (charge < n) {
    n -= 1;
    window.openMenu = n;
  }
  if (n != 0 && n != charge) {
    // One menu back. Escorts go from their confirm menu straight to the command menu.
    if (map.actingUnit != 0 && n == kWeaponMenu) n = kCommandMenu;
    window.openMenu = n;
    activateBattleMenu(window, n);
    // Backing out of the choice of a target: the menu is on screen, so its clicks count.
    const bool choosingTarget =
        battlePhase_ == phase(BattlePhase::ChooseTarget) ||
        (battlePhase_ == phase(BattlePhase::Message) &&
         nextPhase_ == phase(BattlePhase::ChooseTarget));
    if (choosingTarget) {
      battlePhase_ = phase(BattlePhase::MenuOpen);
      map.clearHighlights();
      say(window, "");
    }
    return;
  }
  // All the way out: the ship goes back to where it stood.
  map.clearHighlights();
  map.undoMove(map.actingUnit);
  backToSelection(window);
}

void BattleFlow::switchPhaseIfDone(MainWindow& window) {
  BattleMap& map = window.battleMap;
  if (!map.playerPhase) return;
  for (int i = 0; i < map.slotsInUse(); ++i) {
    if (map.units[i].actState == 0) return;
  }
  map.playerPhase = false;
  map.beginPhase(false);
  say(window, kEnemyTurn);
  battlePhase_ = phase(BattlePhase::SelectShip);
}

}  // namespace orvane
