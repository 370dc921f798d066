#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "pictures.h"
#include "ships.h"

namespace orvane::assetgen {

namespace {

constexpr int kCell = 40;
const std::vector<Rgb> kStarColours = {{255, 255, 255}, {190, 200, 240}, {140, 140, 160}};

bool isPlayerPicture(int picture) { return picture <= 3; }

}  // namespace

// One 40-pixel row per picture index, two frames side by side; the player's ships point up the
// map and the enemies down it. The map swaps the frames every half second, so the second frame
// is the whole ship lit up, engines bright: every unit on the map visibly flashes.
Image drawUnitSheet() {
  Image img(2 * kCell, kUnitPictureCount * kCell, kKeyBlue);
  for (int picture = 0; picture < kUnitPictureCount; ++picture) {
    double angle = isPlayerPicture(picture) ? 0 : std::numbers::pi;
    for (int frame = 0; frame < 2; ++frame) {
      Point centre{frame * kCell + kCell / 2.0, picture * kCell + kCell / 2.0};
      drawShip(img, shipLookForPicture(picture), centre, 17, angle, frame == 1);
    }
    for (int y = picture * kCell; y < (picture + 1) * kCell; ++y)
      for (int x = kCell; x < 2 * kCell; ++x)
        if (img.at(x, y) != kKeyBlue) img.set(x, y, mix(img.at(x, y), {255, 255, 255}, 0.35));
  }
  return img;
}

// The attack scene's close-up: a panel with two cut corners (blue, left out), the ship large in
// it, and a dark, square upper-left corner where the attacker's name is written in white.
Image drawCloseUp(int picture) {
  Image img(600, 340, kKeyBlue);
  std::vector<Point> panel = {{0, 0}, {576, 0}, {600, 24}, {600, 340}, {24, 340}, {0, 316}};
  bool player = isPlayerPicture(picture);
  Rgb rim = player ? Rgb{90, 150, 230} : Rgb{220, 80, 70};
  fillPolygon(img, panel, rim);
  fillPolygon(img, {{3, 3}, {575, 3}, {597, 25}, {597, 337}, {25, 337}, {3, 315}}, {8, 10, 24});
  Image sky(600, 340);
  verticalGradient(sky, 0, 0, 600, 340, {8, 10, 24}, player ? Rgb{20, 34, 70} : Rgb{60, 20, 30}, 12);
  // no stars behind the attacker's name, written in white at the top left
  scatterStars(sky, 210, 0, 600, 110, 80, 100 + static_cast<std::uint32_t>(picture), kStarColours);
  scatterStars(sky, 0, 110, 600, 340, 180, 200 + static_cast<std::uint32_t>(picture), kStarColours);
  for (int y = 6; y < 334; ++y)
    for (int x = 6; x < 594; ++x)
      if (img.at(x, y) == Rgb{8, 10, 24}) img.set(x, y, sky.at(x, y));
  double angle = player ? std::numbers::pi * 0.35 : std::numbers::pi * 1.35;
  drawShip(img, shipLookForPicture(picture), {340, 175}, 145, angle, true);
  return img;
}

namespace {

// Rocks lit from the upper left: a dark body, a lit cap and a crater or two.
void asteroids(Image& img, int count, std::uint32_t seed, int minRadius, int spread, Rgb body) {
  Dice dice(seed);
  for (int i = 0; i < count; ++i) {
    double x = dice.below(800), y = dice.below(1200), r = minRadius + dice.below(spread);
    fillCircle(img, x + r * 0.15, y + r * 0.15, r, mix(body, {0, 0, 0}, 0.45));
    fillCircle(img, x, y, r * 0.95, body);
    fillCircle(img, x - r * 0.25, y - r * 0.25, r * 0.6, mix(body, {255, 255, 255}, 0.25));
    fillCircle(img, x + r * 0.3, y + r * 0.2, r * 0.22, mix(body, {0, 0, 0}, 0.3));
  }
}

}  // namespace

// Battle backgrounds of 800 x 1200 (the whole map); 8-bit ones keep to few colours.
Image drawBattleField(int kind) {
  Image img(800, 1200);
  switch (kind) {
    case 1:  // open space: blue and violet glows over three layers of stars
      verticalGradient(img, 0, 0, 800, 1200, {4, 8, 30}, {20, 10, 44}, 240);
      addGlow(img, 620, 260, 300, {60, 80, 140}, 0.7);
      addGlow(img, 180, 900, 340, {90, 40, 90}, 0.5);
      deepStarfield(img, 0, 0, 800, 1200, 11, 1.0);
      break;
    case 2:  // a field of asteroids under a red nebula (8-bit)
      verticalGradient(img, 0, 0, 800, 1200, {30, 6, 12}, {8, 4, 20}, 24);
      for (int i = 0; i < 10; ++i) fillCircle(img, 200, 700, 260 - i * 24, mix({30, 6, 12}, {110, 30, 40}, i / 10.0));
      scatterStars(img, 0, 0, 800, 1200, 1400, 12, kStarColours);
      asteroids(img, 40, 99, 6, 14, {90, 80, 76});
      break;
    case 3:  // an ice-blue nebula streaming down the map, the jump point at the bottom
      verticalGradient(img, 0, 0, 800, 1200, {2, 10, 24}, {4, 24, 40}, 240);
      for (int i = 0; i < 9; ++i) addGlow(img, 400 + 180 * std::sin(i * 0.9), 140.0 * i, 220, {40, 140, 170}, 0.35);
      deepStarfield(img, 0, 0, 800, 1200, 13, 1.1);
      for (int i = 0; i < 8; ++i) fillEllipse(img, 400, 1120, 150 - i * 16, 50 - i * 5, mix({20, 60, 90}, {200, 250, 255}, i / 8.0));
      break;
    case 4:  // a dense asteroid belt in brown dust (8-bit)
      verticalGradient(img, 0, 0, 800, 1200, {24, 18, 14}, {10, 8, 12}, 24);
      scatterStars(img, 0, 0, 800, 1200, 900, 14, kStarColours);
      asteroids(img, 70, 140, 5, 12, {110, 96, 80});
      asteroids(img, 12, 141, 18, 16, {80, 70, 62});
      break;
    default:  // a red giant star filling the bottom of the map
      verticalGradient(img, 0, 0, 800, 1200, {6, 2, 10}, {40, 8, 8}, 240);
      deepStarfield(img, 0, 0, 800, 800, 15, 0.9);
      addGlow(img, 400, 1500, 900, {255, 90, 30}, 0.9);
      addGlow(img, 400, 1500, 560, {255, 200, 120}, 0.6);
      break;
  }
  img.avoidKeyColour();
  return img;
}

}  // namespace orvane::assetgen
