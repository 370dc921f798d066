#pragma once
#include <optional>

#include "presentation/scale_mode.h"

namespace orvane {

inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 600;

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct FramePoint {
  int x = 0;
  int y = 0;
  bool operator==(const FramePoint&) const = default;
};

// Where the frame is drawn in a drawable area of `drawable` pixels; the rest is black bars.
// `integer` falls back to `fit` in an area smaller than one frame, so the frame always fits.
// Empty for an empty area.
PixelRect frameViewport(ScaleMode mode, PixelSize drawable);

// The frame pixel under a position given in window coordinates, for a window of `window`
// size whose drawable area is `drawable` pixels (larger on HiDPI displays); nullopt on the
// bars or outside the window.
std::optional<FramePoint> windowToFrame(ScaleMode mode, int windowX, int windowY, PixelSize window,
                                        PixelSize drawable);

// The window size a game starts with: the largest whole multiple of the frame that fits the
// desktop's usable area, at least the frame itself.
PixelSize startingWindowSize(PixelSize usableArea);

}  // namespace orvane
