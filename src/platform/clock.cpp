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

}  // namespace orvane
