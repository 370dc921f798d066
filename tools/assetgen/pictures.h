#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "image.h"
#include "painter.h"

namespace orvane::assetgen {

// One generated picture: its file name under BMP\, its depth (8 or 24) and how to draw it.
struct PictureFile {
  std::string name;
  int bitsPerPixel;
  std::function<Image()> draw;
};

// Every picture of the sample data.
std::vector<PictureFile> allPictures();

// Scene pictures (scene_pictures.cpp).
Image drawLogo();
Image drawTitle();
Image drawFrameTiles();
Image drawSpace();
Image drawBridge();
Image drawHangar();

// Story pictures added for the campaign (story_pictures.cpp): the relay station, the enemy
// flagship's bridge and the gauge lesson.
Image drawStation();
Image drawEnemyBridge();
Image drawGaugeLesson();
// Stars in three layers: many faint far ones, fewer mid ones, a few near ones with a halo
// (24-bit pictures only: the halos blend).
void deepStarfield(Image& img, int x0, int y0, int x1, int y1, std::uint32_t seed, double density);

// Speakers' portraits (portraits.cpp).
enum class HairStyle { Short, Long, Twin, Bun, Spiky, Bald };
struct Portrait {
  Rgb skin, hairColour, eyes, uniform, trim, backdrop;
  Rgb frame{230, 190, 90};
  HairStyle hair = HairStyle::Short;
  bool stern = false, smile = false, blush = false, old = false, beard = false, scar = false;
  bool cap = false, goggles = false, headset = false;
};
Image drawPortrait(const Portrait& p);
// File name and look of every speaker of the sample campaign.
std::vector<std::pair<std::string, Portrait>> speakerPortraits();

// Battle pictures (battle_pictures.cpp).
Image drawUnitSheet();
Image drawCloseUp(int picture);
// The battle backgrounds, 800 x 1200: 1 open space, 2 red asteroid field, 3 ice nebula,
// 4 dense asteroid belt, 5 red giant star.
Image drawBattleField(int kind);

// The word "ORVANE" in stroked capitals, `height` pixels tall, starting at (x, y).
void drawGameName(Image& img, double x, double y, double height, double stroke, Rgb c);

}  // namespace orvane::assetgen
