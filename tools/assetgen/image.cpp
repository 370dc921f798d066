/*
 * Blends colours and implements the Image operations that are more than a lookup; set drops
 * positions outside the picture, so shapes may run over the edges.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace orvane::assetgen {

Rgb mix(Rgb a, Rgb b, double t) {
  // Keeps a t outside the range from pushing the result beyond a byte.
  t = std::clamp(t, 0.0, 1.0);
  auto blend = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {blend(a.r, b.r), blend(a.g, b.g), blend(a.b, b.b)};
}

Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Image::set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Image::avoidKeyColour() {
  for (Rgb& p : pixels_) {
    if (p == kKeyBlue) p.b = 254;
  }
}

}  // namespace orvane::assetgen
