#pragma once
#include "image.h"
#include "painter.h"

namespace orvane::assetgen {

enum class ShipKind { Flagship, Shark, Attacker, Bomber, Fighter, Destroyer, Satellite, Monster, Boss };

struct ShipLook {
  ShipKind kind;
  Rgb hull;
  Rgb accent;
};

// Number of unit picture indexes: the rows of the sprite sheet and the close-up pictures.
inline constexpr int kUnitPictureCount = 23;

// How the ship of a unit picture index (0..22) looks; 0..3 are the player's fleet.
ShipLook shipLookForPicture(int picture);

// Draws a geometric ship centred on `centre`, `halfLength` pixels from centre to nose, turned
// by `angle` radians clockwise from nose-up. `bright` switches the engine and light colours,
// which makes the sprites blink.
void drawShip(Image& img, const ShipLook& look, Point centre, double halfLength, double angle, bool bright);

}  // namespace orvane::assetgen
