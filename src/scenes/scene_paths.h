#pragma once
#include <string>
#include <string_view>

#include "graphics/colour.h"
#include "platform/game_paths.h"

namespace orvane {

class Display;

// Game paths of the files a script names.
inline std::string picturePath(std::string_view name) { return bmpPath(name); }
inline std::string scriptPath(std::string_view name) { return sinPath(name); }

// The whole picture last loaded into a slot; empty when the slot holds none.
Rect wholePicture(const Display& display, int slot);

}  // namespace orvane
