/*
 * Counts steady system time in milliseconds from construction, and lets a wrapped clock pause and
 * resume without a jump.
 */
#include "platform/clock.h"

#include <chrono>

namespace orvane {

static std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

RealClock::RealClock() : startNs_(steadyNs()) {}

std::uint32_t RealClock::nowMs() const {
  return static_cast<std::uint32_t>((steadyNs() - startNs_) / 1000000);
}

void HoldableClock::hold() {
  if (held_) return;
  heldAt_ = nowMs();
  held_ = true;
}

void HoldableClock::release() {
  if (!held_) return;
  held_ = false;
  // heldAt_ already has earlier holds taken out, so assigning gives the total: first held at 1000,
  // released at 1500, it is 500.
  leftOut_ = source_.nowMs() - heldAt_;
}

}  // namespace orvane
