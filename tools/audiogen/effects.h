#pragma once
#include <vector>

namespace orvane::audiogen {

// The game's sample sound effects, each a WAV file image (22050 Hz, 16-bit, mono).
std::vector<unsigned char> explosion();  // bakuha1.wav: a burst of noise with a low rumble
std::vector<unsigned char> beep();       // beep.wav: a short soft signal tone

}  // namespace orvane::audiogen
