/*
 * Paints the five 800 x 600 full-screen pictures and the 60 x 60 sheet of frame tiles, each on a
 * fresh Image that is returned by value. Everything is done by overpainting, broadly from back to
 * front, so the order of calls decides what hides what. Ships come from drawShip with a look
 * fetched by picture index, and the name is built by drawGameName from the straight strokes of
 * letterStrokes. The large pictures run avoidKeyColour as their last step, after which nothing
 * more may be drawn.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "pictures.h"
#include "ships.h"

namespace orvane::assetgen {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGold{230, 190, 90};
const std::vector<Rgb> kStarColours = {{255, 255, 255}, {200, 210, 255}, {255, 230, 190}, {150, 150, 170}};

// Letter strokes on a 4 x 6 grid, one polyline per entry.
using Stroke = std::vector<Point>;
// y grows downwards, so 0 is the top of a letter and 6 its foot. An unlisted letter yields no
// strokes, and drawGameName then leaves a blank of normal width.
std::vector<Stroke> letterStrokes(char letter) {
  switch (letter) {
    case 'O': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}};
    case 'R': return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}};
    case 'V': return {{{0, 0}, {2, 6}, {4, 0}}};
    case 'A': return {{{0, 6}, {2, 0}, {4, 6}}, {{1, 3.6}, {3, 3.6}}};
    case 'N': return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    case 'E': return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    default: return {};
  }
}

void radialBackground(Image& img, Rgb centre, Rgb edge, double cx, double cy) {
  // The distance to the farthest corner keeps the mix weight from passing 1. For the logo's centre
  // (400, 250) it is hypot(400, 350), about 532.
  double far = std::hypot(std::max(cx, img.width() - cx), std::max(cy, img.height() - cy));
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.set(x, y, mix(centre, edge, std::hypot(x - cx, y - cy) / far));
}

// A planet lit from the upper right, with an optional ring.
void planet(Image& img, double cx, double cy, double r, Rgb lit, Rgb dark, bool ring) {
  // The ring's far half is what remains of these two ellipses once the planet covers them. The gap
  // is painted a fixed near-black, not left transparent.
  if (ring) fillEllipse(img, cx, cy, r * 1.9, r * 0.45, mix(lit, dark, 0.3));
  if (ring) fillEllipse(img, cx, cy, r * 1.6, r * 0.3, {12, 12, 24});
  for (int i = 0; i < 24; ++i) {
    double t = i / 24.0;
    // Over the full range of t the centre would move about 0.35 r while the radius shrinks by 0.7
    // r, so each disc stays inside the one before and the planet keeps the outline of the first.
    fillCircle(img, cx + r * 0.25 * t, cy - r * 0.25 * t, r * (1 - 0.7 * t), mix(dark, lit, t));
  }
  if (ring) {
    // the front half of the ring passes in front of the planet
    for (int x = static_cast<int>(cx - r * 1.9); x <= cx + r * 1.9; ++x) {
      // Solves both ellipses for their lower edge in this column and fills between them. Beyond
      // 1.6 r the inner root is clamped to 0, so the strip starts at the centre line and the ring
      // closes at its ends. With r = 90 and cy = 150, the middle column runs from y 177 to 190.
      double u = (x - cx) / (r * 1.9);
      double y = cy + r * 0.45 * std::sqrt(std::max(0.0, 1 - u * u));
      double inner = cy + r * 0.3 * std::sqrt(std::max(0.0, 1 - std::pow((x - cx) / (r * 1.6), 2)));
      for (int yy = static_cast<int>(inner); yy <= y; ++yy) img.set(x, yy, mix(lit, dark, 0.3));
    }
  }
}

}  // namespace

void drawGameName(Image& img, double x, double y, double height, double stroke, Rgb c) {
  double unit = height / 6;
  for (char letter : std::string_view("ORVANE")) {
    for (const Stroke& s : letterStrokes(letter)) {
      for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        thickLine(img, {x + s[i].x * unit, y + s[i].y * unit}, {x + s[i + 1].x * unit, y + s[i + 1].y * unit},
                  stroke, c);
      }
    }
    // 4 units for the letter and 1.5 for the gap; drawLogo repeats this 5.5 to centre the name.
    x += 5.5 * unit;
  }
}

Image drawLogo() {
  Image img(800, 600);
  radialBackground(img, {30, 36, 70}, {0, 0, 0}, 400, 250);
  addGlow(img, 400, 240, 170, {80, 90, 150}, 0.8);
  for (int i = 0; i < 3; ++i) {
    double r = 130 - i * 4;
    // One degree on the largest circle is about 2.3 pixels, less than the disc radius of 3, so the
    // dots merge into a line.
    for (int a = 0; a < 360; ++a) {
      double rad = a * std::numbers::pi / 180;
      fillCircle(img, 400 + r * std::cos(rad), 240 + r * std::sin(rad), 3, mix(kGold, kWhite, i * 0.3));
    }
  }
  drawShip(img, shipLookForPicture(0), {400, 240}, 105, std::numbers::pi / 4, true);
  // Five advances plus the last letter make 31.5 units of 60 / 6 = 10 pixels: 315 wide, starting
  // at x 242.5.
  double nameWidth = (5.5 * 5 + 4) * 10;
  drawGameName(img, 400 - nameWidth / 2 + 3, 423, 60, 9, {20, 20, 30});  // shadow
  drawGameName(img, 400 - nameWidth / 2, 420, 60, 9, kGold);
  fillRect(img, 250, 505, 550, 508, kGold);
  img.avoidKeyColour();
  return img;
}

Image drawTitle() {
  Image img(800, 600);
  verticalGradient(img, 0, 0, 800, 600, {4, 6, 24}, {40, 16, 60}, 120);
  deepStarfield(img, 0, 0, 800, 600, 7, 0.9);
  // The centre lies below the picture, so only the top of the disc shows, from y 380 down. It
  // comes after the stars to hide those behind it.
  planet(img, 120, 640, 260, {70, 120, 190}, {10, 20, 50}, false);
  // the menu opens at (300, 325) and takes the middle: the ships keep to the right
  addGlow(img, 630, 320, 240, {110, 70, 150}, 0.7);
  drawShip(img, shipLookForPicture(0), {630, 310}, 160, std::numbers::pi * 0.3, true);
  drawShip(img, shipLookForPicture(1), {690, 500}, 36, std::numbers::pi * 0.3, true);
  drawShip(img, shipLookForPicture(2), {740, 440}, 32, std::numbers::pi * 0.3, true);
  drawShip(img, shipLookForPicture(3), {630, 550}, 30, std::numbers::pi * 0.3, true);
  drawGameName(img, 84, 84, 80, 12, {10, 10, 20});
  drawGameName(img, 80, 80, 80, 12, kGold);
  fillRect(img, 80, 180, 480, 184, kGold);
  img.avoidKeyColour();
  return img;
}

// A miniature panel whose 3 x 3 split gives the frame tiles. The game fills a panel white and
// copies it to the screen opaquely, so blue here would only show as white: the outer edge is
// square and solid, the rounded gold line sits inside it.
Image drawFrameTiles() {
  Image img(60, 60, {24, 34, 80});
  auto roundedRect = [&img](double x0, double y0, double x1, double y1, double r, Rgb c) {
    fillRect(img, static_cast<int>(x0 + r), static_cast<int>(y0), static_cast<int>(x1 - r), static_cast<int>(y1), c);
    fillRect(img, static_cast<int>(x0), static_cast<int>(y0 + r), static_cast<int>(x1), static_cast<int>(y1 - r), c);
    fillCircle(img, x0 + r, y0 + r, r, c);
    fillCircle(img, x1 - r, y0 + r, r, c);
    fillCircle(img, x0 + r, y1 - r, r, c);
    fillCircle(img, x1 - r, y1 - r, r, c);
  };
  outlineRect(img, 0, 0, 60, 60, {10, 14, 40});
  roundedRect(5, 5, 55, 55, 10, kGold);
  roundedRect(7, 7, 53, 53, 8, {44, 60, 120});
  roundedRect(12, 12, 48, 48, 5, {255, 255, 255});
  return img;
}

Image drawSpace() {
  Image img(800, 600);
  verticalGradient(img, 0, 0, 800, 600, {2, 4, 16}, {16, 10, 40}, 150);
  addGlow(img, 250, 200, 300, {90, 40, 100}, 0.7);
  addGlow(img, 560, 380, 240, {40, 80, 120}, 0.7);
  deepStarfield(img, 0, 0, 800, 600, 21, 1.2);
  planet(img, 640, 150, 90, {210, 150, 90}, {40, 20, 10}, true);
  drawShip(img, shipLookForPicture(0), {300, 400}, 90, std::numbers::pi * 0.3, true);
  img.avoidKeyColour();
  return img;
}

// The flagship's bridge, drawn with few colours for an 8-bit file.
Image drawBridge() {
  Image img(800, 600);
  verticalGradient(img, 0, 0, 800, 600, {50, 56, 70}, {20, 22, 30}, 16);
  // viewport
  std::vector<Point> window = {{120, 40}, {680, 40}, {740, 300}, {60, 300}};
  fillPolygon(img, {{110, 32}, {690, 32}, {752, 308}, {48, 308}}, {90, 96, 110});
  fillPolygon(img, window, {6, 8, 24});
  // The window is a trapezium but the stars are scattered over a rectangle, so they go on a spare
  // picture and are copied through the window. Its background must equal the colour skipped in the
  // copy.
  Image stars(800, 600, {6, 8, 24});
  scatterStars(stars, 0, 0, 800, 600, 700, 33, {{255, 255, 255}, {180, 190, 230}});
  for (int y = 40; y < 300; ++y)
    for (int x = 60; x < 740; ++x) {
      // The sides spread 60 pixels over 260 rows: at y 170 the window spans 90 to 710.
      double left = 120 - (y - 40) * 60.0 / 260, right = 680 + (y - 40) * 60.0 / 260;
      if (x >= left && x <= right && stars.at(x, y) != Rgb{6, 8, 24}) img.set(x, y, stars.at(x, y));
    }
  fillCircle(img, 560, 140, 46, {120, 90, 150});
  fillCircle(img, 572, 130, 36, {170, 130, 190});
  for (int x : {260, 400, 540}) fillRect(img, x - 4, 40, x + 4, 300, {90, 96, 110});
  // consoles
  fillPolygon(img, {{0, 420}, {800, 420}, {800, 600}, {0, 600}}, {34, 38, 50});
  for (int i = 0; i < 5; ++i) {
    int x0 = 30 + i * 155;
    fillPolygon(img, {{x0 + 10.0, 360}, {x0 + 135.0, 360}, {x0 + 145.0, 430}, {x0 + 0.0, 430}}, {70, 76, 92});
    fillRect(img, x0 + 20, 370, x0 + 125, 395, {20, 60, 50});
    for (int k = 0; k < 5; ++k) {
      Rgb lamp = (i + k) % 3 == 0 ? Rgb{230, 70, 60} : (i + k) % 3 == 1 ? Rgb{80, 210, 120} : Rgb{240, 200, 80};
      fillRect(img, x0 + 22 + k * 20, 405, x0 + 34 + k * 20, 414, lamp);
    }
    for (int k = 0; k < 3; ++k) fillRect(img, x0 + 26, 374 + k * 7, x0 + 40 + k * 25, 377 + k * 7, {120, 230, 180});
  }
  // the captain's chair
  fillEllipse(img, 400, 520, 70, 26, {20, 20, 26});
  fillPolygon(img, {{350, 450}, {450, 450}, {440, 520}, {360, 520}}, {120, 40, 40});
  fillPolygon(img, {{340, 500}, {460, 500}, {470, 530}, {330, 530}}, {90, 30, 30});
  img.avoidKeyColour();
  return img;
}

Image drawHangar() {
  Image img(800, 600);
  verticalGradient(img, 0, 0, 800, 260, {40, 44, 52}, {80, 86, 96}, 200);
  verticalGradient(img, 0, 260, 800, 600, {70, 74, 80}, {30, 32, 36}, 200);
  // ceiling lights and floor lines in perspective towards (400, 250)
  for (int i = 0; i < 7; ++i) fillRect(img, 60 + i * 110, 30, 120 + i * 110, 40, {250, 245, 220});
  // The lines fan out from the foot of the back wall and are aimed at points 110 pixels apart on
  // the bottom edge.
  for (int i = -8; i <= 8; ++i) thickLine(img, {400, 260}, {400 + i * 110.0, 600}, 2, {110, 112, 90});
  for (double y : {300.0, 350.0, 420.0, 510.0}) fillRect(img, 0, static_cast<int>(y), 800, static_cast<int>(y) + 2, {95, 98, 88});
  // bay doors at the back, open to space
  fillRect(img, 250, 110, 550, 260, {4, 6, 20});
  scatterStars(img, 250, 110, 550, 260, 120, 5, kStarColours);
  outlineRect(img, 248, 108, 552, 262, {230, 180, 50});
  for (int x = 250; x < 550; x += 40) fillRect(img, x, 262, x + 20, 270, {230, 180, 50});
  // the three escorts in their cradles, above the message panel (y 410 on)
  double xs[] = {180, 400, 620};
  for (int i = 0; i < 3; ++i) {
    fillEllipse(img, xs[i], 372, 80, 18, {24, 26, 30});
    // i + 1 passes over the flagship at picture 0. At this size the hulls span y 252 to 384, clear
    // of the panel.
    drawShip(img, shipLookForPicture(i + 1), {xs[i], 318}, 66, 0, false);
  }
  img.avoidKeyColour();
  return img;
}

}  // namespace orvane::assetgen
