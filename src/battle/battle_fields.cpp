/*
 * Reports a battle's scalar state to a callback in a fixed order, one call per integer.
 */
#include "battle/battle_fields.h"

namespace orvane {

void forEachBattleField(const BattleMap& m, const FieldFn& fn) {
  fn("rangeShown", -1, m.rangeShown ? 1 : 0);
  // Both calls share one name, so the index is needed to tell column from row; the -1 used
  // elsewhere marks a field with a single value.
  fn("clickedCell", 0, m.clickedCell.x);
  fn("clickedCell", 1, m.clickedCell.y);
  fn("actingUnit", -1, m.actingUnit);
  fn("targetUnit", -1, m.targetUnit);
  fn("unitCount", -1, m.unitCount);
  fn("viewX", -1, m.viewX);
  fn("viewY", -1, m.viewY);
  fn("playerPhase", -1, m.playerPhase ? 1 : 0);
  fn("winRule", -1, m.winRule);
  fn("winNumber", -1, m.winNumber);
  fn("loseRule", -1, m.loseRule);
  fn("loseNumber", -1, m.loseNumber);
  fn("turn", -1, m.turn);
  fn("winPoints", -1, m.winPoints);
  fn("blinkTime", -1, m.blinkTime);
  fn("blinkPhase", -1, m.blinkPhase ? 1 : 0);
  fn("moverIndex", -1, m.moverIndex);
  fn("moverX", -1, m.moverX);
  fn("moverY", -1, m.moverY);
}

}  // namespace orvane
