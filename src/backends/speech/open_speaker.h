#pragma once
#include <memory>
#include <string>

#include "audio/audio_device.h"
#include "speech/speaker.h"

namespace orvane {

// The voice self-voicing speaks with, chosen once at start: the desktop's speech service
// when it runs and answers, else espeak-ng's Mandarin voice played through `audio` (which must
// outlive the speaker), else the silent speaker. `chosen` names it ("" for the silent one).
std::unique_ptr<Speaker> openSpeaker(AudioDevice& audio, std::string& chosen);

}  // namespace orvane
