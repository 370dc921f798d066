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
  canvas.words(Rect{left, top, kFrameWidth, top + kPanelLine},
               "/" + std::to_string(unit.maxDurability), kPanelLine, kPanelTextColour);
}

}  // namespace orvane
