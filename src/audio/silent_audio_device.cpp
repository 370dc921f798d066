/*
 * Keeps music as two flags, open and playing, which the mode text is read from: empty while
 * closed, so playing takes effect only after opening.
 */
#include "audio/silent_audio_device.h"

namespace orvane {

void SilentAudioDevice::openMusic(const std::filesystem::path&) {
  open_ = true;
  playing_ = false;
}

void SilentAudioDevice::playMusic() {
  if (open_) playing_ = true;
}

std::string SilentAudioDevice::musicMode() {
  if (!open_) return "";
  return playing_ ? "playing" : "stopped";
}

void SilentAudioDevice::stopMusic() { playing_ = false; }

void SilentAudioDevice::closeMusic() {
  open_ = false;
  playing_ = false;
}

}  // namespace orvane
