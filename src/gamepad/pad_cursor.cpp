/*
 * Keeps the pad's cursor in thousandths of a pixel, so that slow stick motion adds up across calls
 * instead of being rounded away. Each change is clamped to the frame.
 */
#include "gamepad/pad_cursor.h"

#include <algorithm>
#include <cstdlib>

namespace orvane {

namespace {

// The upper limit is the last thousandth of the last pixel: a size of 640 allows up to 639999.
std::int64_t clampMilli(std::int64_t value, int size) {
  return std::clamp<std::int64_t>(value, 0, static_cast<std::int64_t>(size) * 1000 - 1);
}

}  // namespace

int stickMilliPixelsPerMs(int value, int pixelsPerSecond) {
  const std::int64_t lean = std::min<std::int64_t>(std::abs(static_cast<std::int64_t>(value)), kStickFull);
  if (lean <= kStickDeadZone) return 0;
  // Speed grows with the square of the lean past the dead zone: halfway at 400 pixels a second
  // gives 100. The minimum of 1 keeps a slight lean moving.
  const std::int64_t past = lean - kStickDeadZone;
  const std::int64_t range = kStickFull - kStickDeadZone;
  // pixels a second are thousandths of a pixel a millisecond.
  const std::int64_t speed = std::max<std::int64_t>(1, pixelsPerSecond * past * past / (range * range));
  return static_cast<int>(value < 0 ? -speed : speed);
}

void PadCursor::placeAt(int x, int y) {
  x_ = clampMilli(static_cast<std::int64_t>(x) * 1000, kWidth);
  y_ = clampMilli(static_cast<std::int64_t>(y) * 1000, kHeight);
}

bool PadCursor::moving() const {
  return stickMilliPixelsPerMs(stickX_, speed_) != 0 || stickMilliPixelsPerMs(stickY_, speed_) != 0;
}

bool PadCursor::advance(int ms) {
  const int oldX = x();
  const int oldY = y();
  x_ = clampMilli(x_ + static_cast<std::int64_t>(stickMilliPixelsPerMs(stickX_, speed_)) * ms, kWidth);
  y_ = clampMilli(y_ + static_cast<std::int64_t>(stickMilliPixelsPerMs(stickY_, speed_)) * ms, kHeight);
  // True only when a whole pixel changed; smaller motion is kept for later calls.
  return x() != oldX || y() != oldY;
}

bool PadCursor::step(int dx, int dy) {
  const int oldX = x();
  const int oldY = y();
  // A step lands on whole pixels, whatever the stick left behind.
  x_ = clampMilli(static_cast<std::int64_t>(oldX + dx) * 1000, kWidth);
  y_ = clampMilli(static_cast<std::int64_t>(oldY + dy) * 1000, kHeight);
  return x() != oldX || y() != oldY;
}

}  // namespace orvane
