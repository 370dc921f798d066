/*
 * Places the 800 x 600 frame in the drawable area and maps window positions back to frame pixels.
 * windowToFrame asks frameViewport for the same rectangle that drawing uses, so the pointer agrees
 * with the picture in each mode. The functions keep no state and work in whole numbers, rounding
 * down.
 */
#include "presentation/frame_mapping.h"

#include <algorithm>
#include <cstdint>

namespace orvane {

namespace {

PixelRect centred(int width, int height, PixelSize area) {
  // An odd pixel left over goes to the right or bottom bar.
  return {(area.width - width) / 2, (area.height - height) / 2, width, height};
}

PixelRect fitted(PixelSize area) {
  // 4:3 kept: whichever side runs out first sets the size.
  const std::int64_t w = area.width, h = area.height;
  // Compares the two shapes by cross-multiplying, in 64 bits so the products do not overflow. For
  // 1920 x 1080, 1152000 is above 864000, so the height limits: 1440 x 1080 at x = 240.
  if (w * kFrameHeight <= h * kFrameWidth) {
    return centred(area.width, static_cast<int>(w * kFrameHeight / kFrameWidth), area);
  }
  return centred(static_cast<int>(h * kFrameWidth / kFrameHeight), area.height, area);
}

}  // namespace

PixelRect frameViewport(ScaleMode mode, PixelSize drawable) {
  if (drawable.width <= 0 || drawable.height <= 0) return {};
  switch (mode) {
    case ScaleMode::Stretch:
      return {0, 0, drawable.width, drawable.height};
    case ScaleMode::Fit:
      return fitted(drawable);
    case ScaleMode::Integer:
      break;
  }
  const int factor = std::min(drawable.width / kFrameWidth, drawable.height / kFrameHeight);
  // Less than one whole frame fits, so it is shrunk instead.
  if (factor < 1) return fitted(drawable);
  return centred(kFrameWidth * factor, kFrameHeight * factor, drawable);
}

std::optional<FramePoint> windowToFrame(ScaleMode mode, int windowX, int windowY, PixelSize window,
                                        PixelSize drawable) {
  if (window.width <= 0 || window.height <= 0) return std::nullopt;
  if (windowX < 0 || windowY < 0 || windowX >= window.width || windowY >= window.height) {
    return std::nullopt;
  }
  const PixelRect view = frameViewport(mode, drawable);
  // A tiny area can round a side down to 0 (1 x 1 fits as 1 x 0), which would be a division by
  // zero below.
  if (view.width <= 0 || view.height <= 0) return std::nullopt;
  // Window coordinates to drawable pixels (HiDPI), then into the frame.
  const std::int64_t px = std::int64_t{windowX} * drawable.width / window.width - view.x;
  const std::int64_t py = std::int64_t{windowY} * drawable.height / window.height - view.y;
  if (px < 0 || py < 0 || px >= view.width || py >= view.height) return std::nullopt;
  return FramePoint{static_cast<int>(px * kFrameWidth / view.width),
                    static_cast<int>(py * kFrameHeight / view.height)};
}

PixelSize startingWindowSize(PixelSize usableArea) {
  // The floor of 1 keeps the frame's own size on a smaller desktop; 2560 x 1400 gives min(3, 2) =
  // 2, so 1600 x 1200.
  const int factor =
      std::max(1, std::min(usableArea.width / kFrameWidth, usableArea.height / kFrameHeight));
  return {kFrameWidth * factor, kFrameHeight * factor};
}

}  // namespace orvane
