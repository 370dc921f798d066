/*
 * Draws the shapes, gradients, glows and stars that the pictures are made of, straight into an
 * Image. Pixels are written through Image::set, which drops positions outside the picture, so
 * shapes may hang over its edges; addGlow checks the bounds itself because it also reads the
 * pixel. Polygons and ellipses are tested at pixel centres, and thickLine is put together from
 * both. scatterStars takes its numbers from a Dice in a fixed order, so the same arguments give
 * the same stars.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>

namespace orvane::assetgen {

void fillRect(Image& img, int x0, int y0, int x1, int y1, Rgb c) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, img.width());
  y1 = std::min(y1, img.height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) img.set(x, y, c);
}

void outlineRect(Image& img, int x0, int y0, int x1, int y1, Rgb c) {
  for (int x = x0; x < x1; ++x) {
    img.set(x, y0, c);
    img.set(x, y1 - 1, c);
  }
  for (int y = y0; y < y1; ++y) {
    img.set(x0, y, c);
    img.set(x1 - 1, y, c);
  }
}

void verticalGradient(Image& img, int x0, int y0, int x1, int y1, Rgb top, Rgb bottom, int steps) {
  int h = y1 - y0;
  if (h <= 0) return;
  steps = std::max(steps, 1);
  for (int y = y0; y < y1; ++y) {
    // Integer division picks the band. With h = 10 and steps = 4, the last row gives 9 * 4 / 10 =
    // 3, so t is 3 / 3 and the row has exactly the bottom colour. A single step would divide by
    // zero and takes the top colour instead.
    int band = (y - y0) * steps / h;
    double t = steps == 1 ? 0.0 : static_cast<double>(band) / (steps - 1);
    fillRect(img, x0, y, x1, y + 1, mix(top, bottom, t));
  }
}

void fillPolygon(Image& img, const std::vector<Point>& pts, Rgb c) {
  if (pts.size() < 3) return;
  double minY = pts[0].y, maxY = pts[0].y;
  for (const Point& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int yStart = std::max(0, static_cast<int>(std::floor(minY)));
  int yEnd = std::min(img.height() - 1, static_cast<int>(std::ceil(maxY)));
  std::vector<double> crossings;
  for (int y = yStart; y <= yEnd; ++y) {
    double sy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      Point a = pts[i];
      Point b = pts[(i + 1) % pts.size()];
      // Each edge includes its upper end and excludes its lower one, so a corner exactly on the
      // sample line is not counted twice where the outline passes through it, and crossings stay
      // paired. Horizontal edges never match, which rules out a division by zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
        crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Keeps the pixels whose centres lie in the span: 2.3 to 5.7 gives pixels 2 to 5, with
      // centres 2.5 to 5.5.
      int xa = static_cast<int>(std::ceil(crossings[i] - 0.5));
      int xb = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
      for (int x = xa; x <= xb; ++x) img.set(x, y, c);
    }
  }
}

void fillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  int y0 = static_cast<int>(std::floor(cy - ry));
  int y1 = static_cast<int>(std::ceil(cy + ry));
  int x0 = static_cast<int>(std::floor(cx - rx));
  int x1 = static_cast<int>(std::ceil(cx + rx));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx) / rx;
      double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) img.set(x, y, c);
    }
  }
}

void fillCircle(Image& img, double cx, double cy, double r, Rgb c) { fillEllipse(img, cx, cy, r, r, c); }

void thickLine(Image& img, Point a, Point b, double width, Rgb c) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len = std::hypot(dx, dy);
  double h = width / 2;
  // When both ends coincide there is no direction to divide by, and the circles alone leave a dot.
  if (len > 0) {
    double nx = -dy / len * h, ny = dx / len * h;
    fillPolygon(img, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                c);
  }
  fillCircle(img, a.x, a.y, h, c);
  fillCircle(img, b.x, b.y, h, c);
}

void addGlow(Image& img, double cx, double cy, double r, Rgb c, double strength) {
  if (r <= 0) return;
  for (int y = static_cast<int>(cy - r); y <= cy + r; ++y) {
    for (int x = static_cast<int>(cx - r); x <= cx + r; ++x) {
      if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
      double t = 1 - std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      if (t > 0) img.set(x, y, mix(img.at(x, y), c, strength * t * t));
    }
  }
}

std::uint32_t Dice::next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

void scatterStars(Image& img, int x0, int y0, int x1, int y1, int count, std::uint32_t seed,
                  const std::vector<Rgb>& colours) {
  if (colours.empty() || x1 <= x0 || y1 <= y0) return;
  Dice dice(seed);
  for (int i = 0; i < count; ++i) {
    // The order of these draws is part of the picture: another call in between would move all
    // later stars.
    int x = x0 + dice.below(x1 - x0);
    int y = y0 + dice.below(y1 - y0);
    Rgb c = colours[static_cast<std::size_t>(dice.below(static_cast<int>(colours.size())))];
    img.set(x, y, c);
    // About one star in twelve gets the cross, whose arms may reach one pixel beyond the
    // rectangle.
    if (dice.below(12) == 0) {
      img.set(x - 1, y, c);
      img.set(x + 1, y, c);
      img.set(x, y - 1, c);
      img.set(x, y + 1, c);
    }
  }
}

}  // namespace orvane::assetgen
