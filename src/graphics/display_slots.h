#pragma once

namespace orvane {

// The display's surface slots, by what they hold. Slots 2, 7, 9 and 13..63 stay empty.
// Plain constants (not an enum class): Display takes slot numbers as int, and tests may name
// any slot, empty ones included.
namespace slot {
inline constexpr int kScene = 0;          // the scene picture; the story's and attack scene's composition
inline constexpr int kOverlay = 1;        // an overlay picture keyed onto kScene; the attack picture
inline constexpr int kFrameTiles = 3;     // BMP\FLM.BMP, the panel frame tiles
inline constexpr int kMapCanvas = 4;      // the composed battle map, 800 x 1200, keyed blue
inline constexpr int kMapBackground = 5;  // the battle map file's picture
inline constexpr int kUnitSprites = 6;    // UNIT.BMP: a 40-pixel row per picture, 2 frames
inline constexpr int kAttackGauge = 8;    // the attack gauge bar, 600 x 40, keyed blue
inline constexpr int kMessagePanel = 10;  // the message panel's background
inline constexpr int kStatusPanel = 11;   // the status panel's background
inline constexpr int kMenu = 12;          // the background of whichever menu is shown
inline constexpr int kCount = 64;         // slots made by Display::create
}  // namespace slot

}  // namespace orvane
