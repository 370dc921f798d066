#pragma once
#include "graphics/colour.h"
#include "platform/game_paths.h"  // the scenes build their game paths with these

namespace orvane {

class Display;

// The whole picture last loaded into a slot; empty when the slot holds none.
Rect wholePicture(const Display& display, int slot);

}  // namespace orvane
