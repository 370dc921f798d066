#pragma once
#include "audio/audio_device.h"

namespace orvane {

// The device of headless runs and machines without sound: it keeps the state a real one
// would report, makes no sound, and a sound takes no time. A piece never reaches its end,
// which sounds the same as one that loops.
class SilentAudioDevice final : public AudioDevice {
 public:
  void openMusic(const std::filesystem::path& file) override;
  void rewindMusic() override {}
  void playMusic() override;
  std::string musicMode() override;
  void stopMusic() override;
  void closeMusic() override;
  void playSoundAndWait(const std::optional<std::filesystem::path>&) override {}
  void stopSound() override {}
  std::vector<MciNotify> takeNotices() override { return {}; }

 private:
  bool open_ = false;
  bool playing_ = false;
};

}  // namespace orvane
