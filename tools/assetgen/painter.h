#pragma once
#include <cstdint>
#include <vector>

#include "image.h"

namespace orvane::assetgen {

struct Point {
  double x = 0, y = 0;
};

// Rectangle from (x0, y0) to (x1, y1), right and bottom edges excluded.
void fillRect(Image& img, int x0, int y0, int x1, int y1, Rgb c);
// One-pixel outline of the same rectangle.
void outlineRect(Image& img, int x0, int y0, int x1, int y1, Rgb c);

// Top-to-bottom gradient over a rectangle in `steps` flat bands (few colours keep 8-bit
// pictures within their palette).
void verticalGradient(Image& img, int x0, int y0, int x1, int y1, Rgb top, Rgb bottom, int steps);

// Even-odd scanline fill; a pixel is inside when its centre is.
void fillPolygon(Image& img, const std::vector<Point>& pts, Rgb c);
void fillCircle(Image& img, double cx, double cy, double r, Rgb c);
void fillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c);
void thickLine(Image& img, Point a, Point b, double width, Rgb c);
// Soft light laid over what is drawn: full `strength` at the centre, fading to nothing at
// radius r. Makes many colours, so only for 24-bit pictures.
void addGlow(Image& img, double cx, double cy, double r, Rgb c, double strength);

// The same pseudo-random sequence on every build, so generated pictures never change.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  std::uint32_t next();
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t state_;
};

// Scatters `count` stars of the given colours over a rectangle; some get a small cross.
void scatterStars(Image& img, int x0, int y0, int x1, int y1, int count, std::uint32_t seed,
                  const std::vector<Rgb>& colours);

}  // namespace orvane::assetgen
