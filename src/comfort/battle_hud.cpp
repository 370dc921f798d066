/*
 * Words and draws the battle's overlays: the turn and objective box, the frames around marked
 * cells, the enemy attack cue and the figures beside menu items. Sentences are built in UTF-8,
 * with the game's GBK names converted on the way in, and are measured in GBK, where widths count
 * in half cells. Only the HUD box keeps state between draws, its converted lines and width; the
 * cue and the menu figures are measured afresh on each call.
 */
#include "comfort/battle_hud.h"

#include <algorithm>

#include "comfort/overlay_canvas.h"
#include "graphics/text_layout.h"
#include "platform/gbk.h"

namespace orvane {

namespace {

constexpr int kViewRight = 570;  // the map view's right edge: the status panel lies beyond
constexpr int kHudLeft = 8;
constexpr int kHudTop = 8;
constexpr int kHudText = 20;
constexpr int kHudLine = 26;
constexpr int kMarkPen = 3;
constexpr int kCueText = 26;
constexpr int kFigureText = 18;

// Half cells of GBK text: a two-byte character is two, a byte of ASCII one.
int halfCells(const std::string& gbk) {
  int cells = 0;
  for (std::size_t i = 0; i < gbk.size();) {
    const GbkChar c = gbkCharAt(gbk, i);
    cells += c.halfCells;
    i += c.length;
  }
  return cells;
}

// A half cell is half as wide as the text is high: 14 half cells at height 20 take 140 pixels.
int gbkWidth(const std::string& gbk, int height) { return halfCells(gbk) * (height / 2); }

int wordsWidth(const std::string& utf8, int height) { return gbkWidth(utf8ToGbk(utf8), height); }

std::string quotedName(const std::string& gbk) { return "「" + gbkToUtf8(gbk) + "」"; }

// The four bars lie inside the rectangle, so the frame does not spill into neighbouring cells.
void outline(OverlayCanvas& canvas, Rect r, ColourRef colour) {
  canvas.fill(Rect{r.left, r.top, r.right, r.top + kMarkPen}, colour);
  canvas.fill(Rect{r.left, r.bottom - kMarkPen, r.right, r.bottom}, colour);
  canvas.fill(Rect{r.left, r.top, r.left + kMarkPen, r.bottom}, colour);
  canvas.fill(Rect{r.right - kMarkPen, r.top, r.right, r.bottom}, colour);
}

}  // namespace

std::string hudTurnWords(const BattleHud& hud) {
  std::string words = "第 " + std::to_string(hud.turn);
  if (hud.turnLimit > 0) words += " / " + std::to_string(hud.turnLimit);
  return words + " 回合";
}

std::string hudObjectiveWords(const BattleHud& hud) {
  std::string words = "目标：";
  // A named enemy comes before a number of turns to hold: with both set, only the sinking is
  // shown. The escort is added to whichever goal was chosen.
  if (!hud.sinkName.empty()) {
    words += "击沉" + quotedName(hud.sinkName);
  } else if (hud.holdTurns > 0) {
    words += "坚守 " + std::to_string(hud.holdTurns) + " 回合";
  } else {
    words += "击沉全部敌舰";
  }
  if (!hud.protectName.empty()) words += "，保护" + quotedName(hud.protectName);
  return words;
}

std::string enemyAttackWords(const EnemyAttackCue& cue) {
  return "敌方攻击：" + gbkToUtf8(cue.attacker) + " → " + gbkToUtf8(cue.target);
}

std::string weaponFigureWords(std::int32_t attack, std::int32_t range, std::int32_t ammo,
                              std::int32_t maxAmmo) {
  return "攻击" + std::to_string(attack) + " 射程" + std::to_string(range) + " 弹药" +
         std::to_string(ammo) + "/" + std::to_string(maxAmmo);
}

void BattleHudDrawing::draw(OverlayCanvas& canvas, const BattleHud& hud) {
  for (const Rect& mark : hud.marks) outline(canvas, mark, kOverlayMark);
  Said said{hud.turn, hud.turnLimit, hud.holdTurns, hud.sinkName, hud.protectName};
  // said_ is empty before the first draw and so differs from any value, which makes that draw
  // build the lines. If the words come to depend on another field of the HUD, Said needs it too,
  // or the old lines stay on screen.
  if (said_ != said) {
    turnGbk_ = utf8ToGbk(hudTurnWords(hud));
    objectiveGbk_ = utf8ToGbk(hudObjectiveWords(hud));
    // "第 3 / 10 回合" is 14 half cells, 140 pixels, and "目标：击沉全部敌舰" is 18, 180 pixels, so the box
    // becomes 200 wide. The cap of 554 keeps it left of the status panel.
    width_ =
        std::min(kViewRight - 2 * kHudLeft,
                 std::max(gbkWidth(turnGbk_, kHudText), gbkWidth(objectiveGbk_, kHudText)) + 20);
    said_ = std::move(said);
  }
  const Rect box{kHudLeft, kHudTop, kHudLeft + width_, kHudTop + 2 * kHudLine + 8};
  canvas.shade(box);
  canvas.text(Rect{box.left + 10, box.top + 5, box.right, box.top + 5 + kHudLine}, turnGbk_,
              kHudText, kOverlayMark);
  canvas.text(Rect{box.left + 10, box.top + 5 + kHudLine, box.right, box.bottom}, objectiveGbk_,
              kHudText, kOverlayText);
}

void drawEnemyAttackCue(OverlayCanvas& canvas, const EnemyAttackCue& cue) {
  const std::string words = enemyAttackWords(cue);
  constexpr int kFrameWidth = 800;
  // 22 half cells of 13 pixels make 286, and with the margins a box 326 wide, starting at 237.
  // Long names stop at 780, which leaves 10 pixels free on each side of the frame.
  const int width = std::min(kFrameWidth - 20, wordsWidth(words, kCueText) + 40);
  const int left = (kFrameWidth - width) / 2;
  const Rect box{left, 540, left + width, 580};
  canvas.shade(box);
  canvas.words(Rect{box.left, box.top + 7, box.right, box.bottom}, words, kCueText,
               rgb(255, 90, 70), DT_CENTER);
}

void drawMenuFigures(OverlayCanvas& canvas, const std::vector<MenuFigures>& figures) {
  for (const MenuFigures& f : figures) {
    const int width = wordsWidth(f.words, kFigureText) + 12;
    const Rect box{f.row.left, f.row.top + 2, f.row.left + width, f.row.bottom - 1};
    canvas.shade(box);
    // words() is given UTF-8 here, while text() in the HUD gets lines already converted to GBK.
    canvas.words(
        Rect{box.left + 6, box.top + (box.height() - kFigureText) / 2, box.right, box.bottom},
        f.words, kFigureText, kOverlayText);
  }
}

}  // namespace orvane
