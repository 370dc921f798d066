#pragma once
#include "graphics/colour.h"

namespace orvane {

class OverlayCanvas;

// Where the attack gauge's bar stands on the frame and how wide its zones are, both starting
// at the bar's left end: what the gauge marks outline.
struct GaugeZones {
  Rect bar;
  int hitWidth = 0;
  int criticalWidth = 0;
  friend bool operator==(const GaugeZones&, const GaugeZones&) = default;
};

// The zones told apart by shape as well as colour: the hit zone outlined and hatched one way,
// the critical zone inside it hatched both ways (cross-hatched) and outlined again.
void drawGaugeMarks(OverlayCanvas& canvas, const GaugeZones& zones);

}  // namespace orvane
