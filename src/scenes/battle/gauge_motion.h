#pragma once
#include <cstdint>
#include <vector>

#include "data/records.h"

namespace orvane {

// The attack gauge's bar is 600 pixels wide and drawn at (100, 370) of the scene.
inline constexpr int kGaugeBarWidth = 600;
inline constexpr int kGaugeBarHeight = 40;
inline constexpr int kGaugeBarX = 100;
inline constexpr int kGaugeBarY = 370;

// Pixel width of a zone (hit or critical) of the bar: zone × 600 / 100, kept to the bar.
int gaugeZoneWidth(std::int32_t zone);

// Column of the marker for gauge value v: 101 + v × 596 / 100.
int gaugeMarkerX(std::int32_t v);

// The values that get a marker: the first stop once made, then the second stop once made,
// and the running gauge while it runs.
std::vector<std::int32_t> gaugeMarkerValues(const AttackGauge& gauge);

// The needle's speed the rules give it, in percent; the player may choose 75 or 50.
inline constexpr int kFullGaugeSpeed = 100;

enum class GaugeTick {
  Unchanged,  // same position as before: nothing to draw
  Moved,      // `gauge` holds the new position
  RanOut,     // the time for the stops is over: stopCount is 3
};

// One tick of a running gauge (stopCount 1 or 2) at `nowMs`, `msPerUnit` milliseconds per
// gauge unit. The gauge runs from 0 up to gaugeLimit and back to 0. Once it has passed 100
// before the first stop (`overflow`), it keeps turning at 100, so a late first stop cannot
// stretch the time left for the second. A gentler gauge (`speedPercent` 75 or 50, beside the
// rules) counts only that share of the time since the start: its position at t is the full
// speed's at t × speedPercent / 100, so the stops and the damage keep their rules.
GaugeTick advanceGauge(AttackGauge& gauge, bool& overflow, std::uint32_t nowMs,
                       std::int32_t msPerUnit, int speedPercent = kFullGaugeSpeed);

}  // namespace orvane
