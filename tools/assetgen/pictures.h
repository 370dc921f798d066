#pragma once
#include <functional>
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
Image drawCrewOverlay();

// Battle pictures (battle_pictures.cpp).
Image drawUnitSheet();
Image drawCloseUp(int picture);
Image drawBattleField(bool asteroids);

// The word "ORVANE" in stroked capitals, `height` pixels tall, starting at (x, y).
void drawGameName(Image& img, double x, double y, double height, double stroke, Rgb c);

}  // namespace orvane::assetgen
