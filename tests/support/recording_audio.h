#pragma once
// An audio device that plays nothing and remembers what the game asked it to play.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_device.h"

namespace orvane::testing {

class RecordingAudio final : public AudioDevice {
 public:
  void openMusic(const std::filesystem::path& file) override { opened.push_back(file.filename()); }
  void rewindMusic() override {}
  void playMusic() override {}
  std::string musicMode() override { return "playing"; }
  void stopMusic() override {}
  void closeMusic() override {}
  // A sound file that was not found is recorded as "(built-in)": the game's own blip plays.
  void playSoundAndWait(const std::optional<std::filesystem::path>& file) override {
    sounds.push_back(file ? file->filename().string() : std::string("(built-in)"));
    if (whilePlaying) whilePlaying(sounds.back());
  }
  void stopSound() override {}
  std::vector<MciNotify> takeNotices() override { return {}; }
  void setSilenced(bool silenced) override { silencedChanges.push_back(silenced); }

  std::vector<std::filesystem::path> opened;
  std::vector<std::string> sounds;
  std::vector<bool> silencedChanges;  // every setSilenced, in order
  // Called while a sound holds the game: what the player sees then can be looked at.
  std::function<void(const std::string& sound)> whilePlaying;
};

}  // namespace orvane::testing
