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

// Another clock's time that can be held: while held it stands still, and once let go it goes
// on from where it stood, the held time left out for good (the game's clock while its window
// is away).
class HoldableClock final : public Clock {
 public:
  explicit HoldableClock(const Clock& source) : source_(source) {}
  std::uint32_t nowMs() const override { return held_ ? heldAt_ : source_.nowMs() - leftOut_; }
  void hold();
  void release();
  bool held() const { return held_; }

 private:
  const Clock& source_;
  std::uint32_t leftOut_ = 0;  // milliseconds held so far, wrapping as the clocks do
  std::uint32_t heldAt_ = 0;
  bool held_ = false;
};

}  // namespace orvane
