#pragma once
#include <atomic>
#include <cstdint>

namespace orvane {

// The game's millisecond clock. Game code is handed one and never asks the system for time:
// windowed runs use the real clock, replays a virtual one that only `wait` advances.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed start; wraps like an unsigned 32-bit counter.
  virtual std::uint32_t nowMs() const = 0;
};

// Monotonic system time.
class RealClock final : public Clock {
 public:
  RealClock();
  std::uint32_t nowMs() const override;

 private:
  std::int64_t startNs_;
};

// Time that moves only when told to (headless replays and tests).
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::uint32_t start = 0) : now_(start) {}
  std::uint32_t nowMs() const override { return now_.load(); }
  void advance(std::uint32_t ms) { now_.fetch_add(ms); }
  void set(std::uint32_t ms) { now_.store(ms); }

 private:
  std::atomic<std::uint32_t> now_;
};

}  // namespace orvane
