/*
 * Resets a battle, opens each side's phase and decides when the fight is over. beginPhase and
 * checkOutcome both walk the slots in use, relying on each unit's gone mark and on the slot number
 * to tell the sides apart. checkOutcome changes nothing and returns at the first rule that
 * matches, so victory wins over defeat when both hold.
 */
#include "battle/battle_map.h"

#include "data/text_tables.h"
#include "platform/clock.h"

namespace orvane {

BattleMap::BattleMap() { BattleMap::reset(); }

void BattleMap::reset() {
  backgroundFile.fill(0);
  rangeShown = false;
  viewX = 0;
  viewY = 0;
  unitCount = 0;
  actingUnit = -1;
  for (Unit& u : units) u.reset();
  clickedCell = {};
  for (auto& column : cells) column.fill(0);
  moverIndex = -1;
  moverX = 0;
  moverY = 0;
  turn = 1;
  winPoints = 0;
}

void BattleMap::beginPhase(bool playersPhase) {
  for (int i = 0; i < slotsInUse(); ++i) {
    Unit& u = units[i];
    if (u.gone == 0 && isPlayerSlot(i) == playersPhase) {
      setActState(u, ActState::MayAct);
    } else {
      markDone(u);
    }
  }
}

BattleOutcome BattleMap::checkOutcome() const {
  bool enemyLeft = false;
  for (int i = kFirstEnemySlot; i < slotsInUse(); ++i) {
    if (units[i].gone == 0) enemyLeft = true;
  }
  if (!enemyLeft) return BattleOutcome::VictoryNoEnemies;

  // A WINNUM or LOSENUM that names no slot never fires its rule.
  if (winRule == 1 && winNumber >= 0 && winNumber < kMaxEnemies &&
      units[kFirstEnemySlot + winNumber].gone != 0) {
    return BattleOutcome::Victory;
  }
  // Strictly greater: with winNumber 10, turn 10 is still played and turn 11 brings the victory.
  if (winRule == 2 && turn > winNumber) return BattleOutcome::Victory;
  if (units[kFlagshipSlot].gone != 0) return BattleOutcome::Defeat;
  // loseNumber is a slot counted from 0, while winNumber above counts from the first enemy slot.
  if (loseRule == 1 && loseNumber >= 0 && loseNumber < kUnitSlots &&
      units[loseNumber].gone != 0) {
    return BattleOutcome::Defeat;
  }
  if (loseRule == 2 && turn > loseNumber) return BattleOutcome::Defeat;
  return BattleOutcome::None;
}

// Without a clock the time stays at 0.
std::uint32_t BattleMap::nowMs() const { return clock ? clock->nowMs() : 0; }

bool hasUnitPicture(const Unit& unit) {
  return unit.picture >= 0 && unit.picture < static_cast<std::int32_t>(unitPictureFiles.size());
}

}  // namespace orvane
