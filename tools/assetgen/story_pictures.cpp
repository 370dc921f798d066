#include <cmath>
#include <numbers>
#include <vector>

#include "pictures.h"
#include "ships.h"

namespace orvane::assetgen {

namespace {

constexpr Rgb kWhite{255, 255, 255};

// Lays colour c over the pixel at (x, y) with weight t; pixels off the picture are left out.
void blend(Image& img, int x, int y, Rgb c, double t) {
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
  img.set(x, y, mix(img.at(x, y), c, t));
}


// A planet lit from the left, with a thin bright rim of atmosphere.
void litPlanet(Image& img, double cx, double cy, double r, Rgb day, Rgb night, Rgb air) {
  addGlow(img, cx, cy, r * 1.15, air, 0.8);
  for (int i = 0; i < 40; ++i) {
    double t = i / 40.0;
    fillCircle(img, cx - r * 0.3 * t, cy - r * 0.2 * t, r * (1 - 0.75 * t), mix(night, day, t));
  }
  Dice dice(static_cast<std::uint32_t>(cx + cy));
  for (int i = 0; i < 14; ++i) {  // cloud bands
    double y = cy - r + dice.below(static_cast<int>(2 * r));
    double half = std::sqrt(std::max(0.0, r * r - (y - cy) * (y - cy))) * 0.8;
    fillEllipse(img, cx - r * 0.15 + dice.below(20), y, half, 3 + dice.below(5), mix(day, kWhite, 0.35));
  }
  // night side
  for (int y = static_cast<int>(cy - r); y <= cy + r; ++y)
    for (int x = static_cast<int>(cx - r); x <= cx + r; ++x) {
      double d = std::hypot(x - cx, y - cy);
      if (d > r) continue;
      double t = (x - (cx + r * 0.1)) / (r * 0.9);
      if (t > 0) blend(img, x, y, {2, 3, 10}, std::min(0.9, t * 1.2));
    }
}

}  // namespace

void deepStarfield(Image& img, int x0, int y0, int x1, int y1, std::uint32_t seed, double density) {
  const int area = (x1 - x0) * (y1 - y0);
  Dice dice(seed);
  auto count = [&](double perMillion) { return static_cast<int>(area * density * perMillion / 1e6); };
  for (int i = 0; i < count(4000); ++i) {  // far: single dim pixels
    int x = x0 + dice.below(x1 - x0), y = y0 + dice.below(y1 - y0);
    blend(img, x, y, {170, 175, 200}, 0.25 + dice.below(30) / 100.0);
  }
  for (int i = 0; i < count(1200); ++i) {  // middle: brighter, some tinted
    int x = x0 + dice.below(x1 - x0), y = y0 + dice.below(y1 - y0);
    Rgb c = dice.below(3) == 0 ? Rgb{255, 225, 190} : dice.below(2) ? Rgb{200, 215, 255} : kWhite;
    blend(img, x, y, c, 0.7);
    blend(img, x + 1, y, c, 0.3);
  }
  for (int i = 0; i < count(90); ++i) {  // near: a halo and a cross
    double x = x0 + dice.below(x1 - x0), y = y0 + dice.below(y1 - y0);
    Rgb c = dice.below(2) ? Rgb{210, 225, 255} : Rgb{255, 235, 210};
    addGlow(img, x, y, 6 + dice.below(6), c, 0.9);
    for (int k = -4; k <= 4; ++k) {
      blend(img, static_cast<int>(x) + k, static_cast<int>(y), c, 1 - std::abs(k) / 5.0);
      blend(img, static_cast<int>(x), static_cast<int>(y) + k, c, 1 - std::abs(k) / 5.0);
    }
  }
}

// The relay station Nereid by its blue planet, antennas burning.
Image drawStation() {
  Image img(800, 600);
  verticalGradient(img, 0, 0, 800, 600, {2, 4, 14}, {10, 14, 36}, 200);
  addGlow(img, 600, 180, 320, {40, 70, 140}, 0.5);
  deepStarfield(img, 0, 0, 800, 600, 41, 1.0);
  litPlanet(img, 160, 470, 300, {80, 150, 230}, {10, 24, 60}, {120, 190, 255});
  // the station: a ring, a hub and antenna arrays
  const double cx = 520, cy = 230;
  fillEllipse(img, cx, cy, 170, 44, {60, 66, 80});
  fillEllipse(img, cx, cy, 150, 32, {14, 18, 34});
  fillEllipse(img, cx, cy - 4, 150, 30, {14, 18, 34});
  for (int i = 0; i < 6; ++i) {
    double a = std::numbers::pi * i / 3;
    thickLine(img, {cx, cy}, {cx + 160 * std::cos(a), cy + 40 * std::sin(a)}, 4, {120, 126, 140});
  }
  fillEllipse(img, cx, cy, 40, 40, {150, 156, 170});
  fillEllipse(img, cx - 10, cy - 10, 24, 24, {200, 206, 220});
  for (double side : {-1.0, 1.0}) {
    thickLine(img, {cx, cy + side * 40}, {cx, cy + side * 130}, 5, {150, 156, 170});
    for (int k = 0; k < 4; ++k) {
      double y = cy + side * (60 + k * 20);
      fillRect(img, static_cast<int>(cx - 60 + k * 8), static_cast<int>(y - 3), static_cast<int>(cx + 60 - k * 8),
               static_cast<int>(y + 3), {90, 140, 200});
    }
  }
  // fires on the antenna arrays and the ring
  for (Point p : {Point{cx + 30, cy + 100}, Point{cx - 120, cy + 14}, Point{cx + 140, cy - 6}}) {
    addGlow(img, p.x, p.y, 40, {255, 130, 40}, 0.9);
    addGlow(img, p.x, p.y, 14, {255, 240, 200}, 1.0);
  }
  drawShip(img, shipLookForPicture(0), {700, 420}, 70, std::numbers::pi * 1.6, true);
  img.avoidKeyColour();
  return img;
}

// The enemy flagship's bridge under its red star.
Image drawEnemyBridge() {
  Image img(800, 600);
  verticalGradient(img, 0, 0, 800, 600, {40, 6, 10}, {10, 2, 6}, 200);
  // the red giant through the viewport
  addGlow(img, 400, 170, 380, {255, 90, 40}, 0.6);
  fillCircle(img, 400, 190, 130, {230, 80, 40});
  addGlow(img, 380, 170, 120, {255, 200, 120}, 0.7);
  deepStarfield(img, 0, 0, 800, 330, 57, 0.6);
  // the viewport frame: dark ribs converging on the centre
  fillPolygon(img, {{0, 0}, {800, 0}, {800, 30}, {0, 30}}, {24, 10, 14});
  fillPolygon(img, {{0, 330}, {800, 330}, {800, 600}, {0, 600}}, {26, 12, 16});
  for (int x : {120, 280, 520, 680}) thickLine(img, {static_cast<double>(x), 30}, {400 + (x - 400) * 1.3, 330}, 10, {34, 14, 20});
  fillPolygon(img, {{0, 0}, {90, 0}, {30, 330}, {0, 330}}, {20, 8, 12});
  fillPolygon(img, {{800, 0}, {710, 0}, {770, 330}, {800, 330}}, {20, 8, 12});
  // the command throne and red consoles
  for (int i = 0; i < 4; ++i) {
    int x0 = 40 + i * 200;
    fillPolygon(img, {{x0 + 10.0, 360}, {x0 + 150.0, 360}, {x0 + 160.0, 420}, {x0 + 0.0, 420}}, {60, 20, 26});
    fillRect(img, x0 + 24, 370, x0 + 136, 392, {120, 20, 30});
    for (int k = 0; k < 6; ++k) fillRect(img, x0 + 26 + k * 18, 400, x0 + 36 + k * 18, 408, {255, 170, 60});
  }
  fillPolygon(img, {{340, 430}, {460, 430}, {480, 600}, {320, 600}}, {50, 14, 20});
  fillPolygon(img, {{350, 440}, {450, 440}, {462, 540}, {338, 540}}, {110, 24, 34});
  img.avoidKeyColour();
  return img;
}

// The gauge lesson: the attack scene's bar drawn large, with the marker's three stops.
Image drawGaugeLesson() {
  Image img(800, 600);
  verticalGradient(img, 0, 0, 800, 600, {10, 14, 34}, {24, 30, 60}, 16);
  scatterStars(img, 0, 0, 800, 600, 300, 77, {{200, 210, 240}, {140, 150, 180}});
  // the bar as the attack scene shows it: miss, hit and critical zones
  // left of the portrait laid at x 540
  const int x0 = 30, x1 = 510, y0 = 200, y1 = 250;
  fillRect(img, x0 - 4, y0 - 4, x1 + 4, y1 + 4, {230, 190, 90});
  fillRect(img, x0, y0, x1, y1, {0, 255, 255});
  fillRect(img, x0, y0, x0 + 144, y1, {0, 255, 0});
  fillRect(img, x0, y0, x0 + 24, y1, {150, 150, 0});
  // the first stop far right, the return, the third stop in the green
  auto marker = [&](int x) { fillRect(img, x - 3, y0 - 14, x + 3, y1 + 14, {255, 0, 0}); };
  marker(x0 + 450);
  marker(x0 + 14);
  thickLine(img, {x0 + 10.0, 300}, {x0 + 450.0, 300}, 6, {255, 255, 255});                 // out
  fillPolygon(img, {{x0 + 470.0, 300}, {x0 + 446.0, 288}, {x0 + 446.0, 312}}, {255, 255, 255});
  thickLine(img, {x0 + 450.0, 340}, {x0 + 30.0, 340}, 6, {255, 220, 120});                 // back
  fillPolygon(img, {{x0 + 10.0, 340}, {x0 + 34.0, 328}, {x0 + 34.0, 352}}, {255, 220, 120});
  // three numbered clicks: start, stop far right, stop in the green
  Point clicks[] = {{x0 + 0.0, 150}, {x0 + 450.0, 150}, {x0 + 14.0, 150}};
  for (int i = 0; i < 3; ++i) {
    fillCircle(img, clicks[i].x + (i == 2 ? 40 : 0), clicks[i].y, 22, {230, 190, 90});
    fillCircle(img, clicks[i].x + (i == 2 ? 40 : 0), clicks[i].y, 17, {24, 30, 60});
    // the number as bars
    for (int k = 0; k <= i; ++k) {
      double cx = clicks[i].x + (i == 2 ? 40 : 0) - i * 4 + k * 8;
      fillRect(img, static_cast<int>(cx - 2), 140, static_cast<int>(cx + 2), 161, {255, 255, 255});
    }
  }
  img.avoidKeyColour();
  return img;
}

}  // namespace orvane::assetgen
