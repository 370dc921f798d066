/*
 * Turns elapsed time into a needle position and gauge values into pixels of the bar. advanceGauge
 * moves the gauge and updates its state; gaugeMarkerValues reads that state, and gaugeMarkerX
 * gives the column for a value.
 */
#include "scenes/battle/gauge_motion.h"

#include <algorithm>

namespace orvane {

int gaugeZoneWidth(std::int32_t zone) {
  return static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{zone} * kGaugeBarWidth / 100, 0, kGaugeBarWidth));
}

int gaugeMarkerX(std::int32_t v) {
  // 0 lands on column 101 and 100 on 697, within the bar's 100 to 700.
  return static_cast<int>(101 + std::int64_t{v} * 596 / 100);
}

std::vector<std::int32_t> gaugeMarkerValues(const AttackGauge& gauge) {
  std::vector<std::int32_t> values;
  if (gauge.firstStop > 0) {
    values.push_back(gauge.firstStop);
    if (gauge.secondStop < 100) values.push_back(gauge.secondStop);
  }
  if (gauge.stopCount == 1 || gauge.stopCount == 2) values.push_back(gauge.gauge);
  return values;
}

GaugeTick advanceGauge(AttackGauge& gauge, bool& overflow, std::uint32_t nowMs,
                       std::int32_t msPerUnit, int speedPercent) {
  const std::int64_t d = std::max<std::int32_t>(msPerUnit, 1);
  // The millisecond clock wraps; the time since the start does not.
  const std::int64_t elapsed = static_cast<std::uint32_t>(nowMs - gauge.gaugeStartTime);
  // floor(floor(elapsed × p / 100) / d) = floor(elapsed × p / (100 d)): exact at any share.
  const std::int64_t percent = std::clamp(speedPercent, 1, kFullGaugeSpeed);
  // 1000 ms at 50 percent and 10 ms per unit: 500, then t = 50.
  const std::int64_t t = elapsed * percent / kFullGaugeSpeed / d;
  if (t > 100 && gauge.stopCount == 1) overflow = true;
  // Raised before the limit is read, so the turning point moves in this same tick.
  if (overflow) gauge.gaugeLimit = 100;
  const std::int64_t limit = gauge.gaugeLimit;
  if (t > 2 * limit) {
    gauge.stopCount = 3;
    return GaugeTick::RanOut;
  }
  // With a limit of 100, t = 130 gives 70; t = 200 gives 0 and still runs.
  const std::int64_t position = t <= limit ? t : 2 * limit - t;
  if (position == gauge.gauge) return GaugeTick::Unchanged;
  gauge.gauge = static_cast<std::int32_t>(position);
  return GaugeTick::Moved;
}

}  // namespace orvane
