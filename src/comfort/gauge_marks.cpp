#include "comfort/gauge_marks.h"

#include <algorithm>

#include "comfort/overlay_canvas.h"

namespace orvane {

namespace {

constexpr int kHatchSpacing = 8;  // pixels between two hatching lines along a row
constexpr ColourRef kMarkDark = rgb(0, 0, 0);
constexpr ColourRef kMarkLight = rgb(255, 255, 255);

// Diagonal lines across `area`, one pixel wide: rising to the right (`rising`) or falling.
void hatch(OverlayCanvas& canvas, Rect area, bool rising) {
  for (int y = area.top; y < area.bottom; ++y) {
    const int row = y - area.top;
    const int shift =
        rising ? (kHatchSpacing - row % kHatchSpacing) % kHatchSpacing : row % kHatchSpacing;
    for (int x = area.left + shift; x < area.right; x += kHatchSpacing) {
      canvas.fill(Rect{x, y, x + 1, y + 1}, kMarkDark);
    }
  }
}

// A dark frame two pixels wide with a light one inside it: it shows on every colour of the bar.
void outline(OverlayCanvas& canvas, Rect r) {
  if (r.width() < 6 || r.height() < 6) return;
  canvas.fill(Rect{r.left, r.top, r.right, r.top + 2}, kMarkDark);
  canvas.fill(Rect{r.left, r.bottom - 2, r.right, r.bottom}, kMarkDark);
  canvas.fill(Rect{r.left, r.top, r.left + 2, r.bottom}, kMarkDark);
  canvas.fill(Rect{r.right - 2, r.top, r.right, r.bottom}, kMarkDark);
  canvas.fill(Rect{r.left + 2, r.top + 2, r.right - 2, r.top + 3}, kMarkLight);
  canvas.fill(Rect{r.left + 2, r.bottom - 3, r.right - 2, r.bottom - 2}, kMarkLight);
  canvas.fill(Rect{r.left + 2, r.top + 2, r.left + 3, r.bottom - 2}, kMarkLight);
  canvas.fill(Rect{r.right - 3, r.top + 2, r.right - 2, r.bottom - 2}, kMarkLight);
}

}  // namespace

void drawGaugeMarks(OverlayCanvas& canvas, const GaugeZones& zones) {
  const Rect& bar = zones.bar;
  const auto zone = [&bar](int width) {
    return Rect{bar.left, bar.top, bar.left + std::clamp(width, 0, bar.width()), bar.bottom};
  };
  const Rect hit = zone(zones.hitWidth);
  const Rect critical = zone(zones.criticalWidth);
  hatch(canvas, hit, false);
  hatch(canvas, critical, true);
  outline(canvas, hit);
  outline(canvas, critical);
}

}  // namespace orvane
