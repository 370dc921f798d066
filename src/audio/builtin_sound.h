#pragma once
#include <vector>

namespace orvane {

// The game's own short "blip" (a quarter of a second, WAV file image), played in place of a
// sound file that is missing or cannot be played.
const std::vector<unsigned char>& builtinSoundWav();

}  // namespace orvane
