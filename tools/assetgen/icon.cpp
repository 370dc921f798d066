#include "icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <system_error>

#include "image.h"
#include "painter.h"
#include "ships.h"

// stb_image_write's implementation lives here: only the icon is written as PNG without SDL.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace orvane::assetgen {

namespace {

// How much of the pixel (x, y) lies inside a square with rounded corners, 0 to 1 (four
// samples a pixel keep the edge smooth at 48 pixels).
double roundedSquareCover(int x, int y, int size) {
  const double radius = size * 0.18;
  const double inset = size * 0.03;
  int inside = 0;
  for (double dy : {0.25, 0.75}) {
    for (double dx : {0.25, 0.75}) {
      const double px = x + dx, py = y + dy;
      const double lo = inset + radius, hi = size - inset - radius;
      const double cx = std::clamp(px, lo, hi), cy = std::clamp(py, lo, hi);
      if (std::hypot(px - cx, py - cy) <= radius) ++inside;
    }
  }
  return inside / 4.0;
}

}  // namespace

std::vector<std::uint8_t> drawIcon(int size) {
  Image img(size, size);
  verticalGradient(img, 0, 0, size, size, {8, 14, 40}, {30, 22, 70}, 16);
  scatterStars(img, 0, 0, size, size, size / 3, 7u, {{200, 210, 255}, {255, 240, 200}, {150, 170, 230}});
  addGlow(img, size * 0.5, size * 0.55, size * 0.45, {90, 120, 255}, 0.35);
  // The flagship, nose up and to the right, as it leaves the title.
  drawShip(img, shipLookForPicture(0), {size * 0.5, size * 0.52}, size * 0.36, std::numbers::pi / 4, true);

  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgb c = img.at(x, y);
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = static_cast<std::uint8_t>(std::lround(255 * roundedSquareCover(x, y, size)));
    }
  }
  return rgba;
}

bool writeIconPng(const std::filesystem::path& file, int size) {
  const std::vector<std::uint8_t> rgba = drawIcon(size);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (stbi_write_png(file.string().c_str(), size, size, 4, rgba.data(), size * 4) == 0) {
    std::fprintf(stderr, "%s: cannot write\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace orvane::assetgen
