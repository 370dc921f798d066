#pragma once
#include <cstdint>

namespace orvane {

// How far a stick must lean before it counts: SDL's axes jitter by a few thousand at rest.
inline constexpr int kStickDeadZone = 8000;
inline constexpr int kStickFull = 32767;

// The cursor's speed, in frame pixels a second at full lean: the default and the bounds the
// settings keep it within.
inline constexpr int kDefaultPadCursorSpeed = 600;
inline constexpr int kMinPadCursorSpeed = 50;
inline constexpr int kMaxPadCursorSpeed = 3000;

// Thousandths of a frame pixel the cursor moves in a millisecond along one stick axis at
// `value` (-32768..32767): nothing inside the dead zone, then rising with the square of the
// lean past it, so that small leans aim finely and a full lean crosses the frame quickly.
int stickMilliPixelsPerMs(int value, int pixelsPerSecond);

// The cursor a pad moves over the 800 x 600 frame, kept in thousandths of a pixel so that slow
// leans still move it. Integer arithmetic throughout: a replay moves it the same everywhere.
class PadCursor {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  void setSpeed(int pixelsPerSecond) { speed_ = pixelsPerSecond; }
  int speed() const { return speed_; }
  void placeAt(int x, int y);
  void setStickX(int value) { stickX_ = value; }
  void setStickY(int value) { stickY_ = value; }
  // Whether the stick leans past its dead zone.
  bool moving() const;
  // `ms` milliseconds of the stick's lean; true when the whole-pixel position changed.
  bool advance(int ms);
  // Moves by whole pixels (the d-pad), kept inside the frame; true when it changed.
  bool step(int dx, int dy);

  int x() const { return static_cast<int>(x_ / 1000); }
  int y() const { return static_cast<int>(y_ / 1000); }

 private:
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;
  int stickX_ = 0;
  int stickY_ = 0;
  int speed_ = kDefaultPadCursorSpeed;
};

}  // namespace orvane
