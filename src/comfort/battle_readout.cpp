#include "comfort/battle_readout.h"

#include <algorithm>

#include "comfort/overlay_canvas.h"
#include "data/records.h"
#include "ui/status_panel.h"

namespace orvane {

namespace {

constexpr int kFrameWidth = 800;
constexpr int kBoxWidth = 150;
constexpr int kBoxHeight = 44;
constexpr int kReadoutText = 26;
constexpr ColourRef kDamageColour = rgb(255, 90, 70);

// The status panel's text: its origin, line height and colour.
constexpr int kPanelTextX = 590;
constexpr int kPanelTextY = 30;
constexpr int kPanelLine = 26;
constexpr int kPanelTextRight = 590 + 180;  // the panel's text area ends here, inside its frame
constexpr int kSmallestFigure = 12;         // "/maximum" is never drawn smaller
constexpr ColourRef kPanelTextColour = rgb(10, 10, 10);

}  // namespace

std::string readoutWords(std::int32_t damage) {
  if (damage <= 0) return "未命中";
  return "伤害 " + std::to_string(damage);
}

Rect readoutBox(Rect picture) {
  const int left = std::clamp(picture.right + 10, 0, kFrameWidth - kBoxWidth);
  return Rect{left, picture.top, left + kBoxWidth, picture.top + kBoxHeight};
}

void drawAttackReadout(OverlayCanvas& canvas, Rect picture, std::int32_t damage) {
  const Rect box = readoutBox(picture);
  canvas.shade(box);
  canvas.words(Rect{box.left, box.top + 9, box.right, box.bottom}, readoutWords(damage),
               kReadoutText, damage > 0 ? kDamageColour : kOverlayText, DT_CENTER);
}

void drawDurabilityMaximum(OverlayCanvas& canvas, const Unit& unit) {
  std::string shown = statusLines(unit)[1];
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  // Every byte of the line is one half cell: its label is two-byte characters, the rest ASCII.
  const int left = kPanelTextX + static_cast<int>(shown.size()) * (kPanelLine / 2);
  const int top = kPanelTextY + kPanelLine;
  const std::string maximum = "/" + std::to_string(unit.maxDurability);
  const int height = maximumFigureHeight(left, static_cast<int>(maximum.size()));
  if (height == 0) return;
  // Smaller figures sit on the line's baseline.
  canvas.words(Rect{left, top + kPanelLine - height, kPanelTextRight, top + kPanelLine}, maximum,
               height, kPanelTextColour);
}

int maximumFigureHeight(int left, int characters) {
  if (characters <= 0) return 0;
  const int room = kPanelTextRight - left;
  // Each ASCII character takes half the text's height.
  const int height = std::min(kPanelLine, (room * 2 / characters) & ~1);
  return height >= kSmallestFigure ? height : 0;
}

int durabilityMaximumRight(const Unit& unit) {
  std::string shown = statusLines(unit)[1];
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  const int left = kPanelTextX + static_cast<int>(shown.size()) * (kPanelLine / 2);
  const int characters = static_cast<int>(("/" + std::to_string(unit.maxDurability)).size());
  const int height = maximumFigureHeight(left, characters);
  return height == 0 ? left : left + characters * (height / 2);
}

void drawCannonCharge(OverlayCanvas& canvas, const Unit& unit) {
  if (unit.cannonCharge <= 0) return;
  // Below the panel's six lines.
  const int top = kPanelTextY + 6 * kPanelLine + 8;
  canvas.words(Rect{kPanelTextX, top, kPanelTextRight, top + kPanelLine}, "Orvane炮已充能", 20,
               kDamageColour);
  canvas.words(Rect{kPanelTextX, top + 24, kPanelTextRight, top + 24 + kPanelLine},
               "选中旗舰即可发射", 18, kPanelTextColour);
}

}  // namespace orvane
