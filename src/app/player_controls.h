#pragma once
#include <filesystem>
#include <optional>

#include "settings/player_keys.h"
#include "settings/settings.h"

namespace orvane {

class SdlWindowHost;
class SdlMixerDevice;

// What the player keys do while playing: the window's fullscreen, the audio levels, the
// screenshot, the corner note, and the settings file written for each change.
class PlayerControls {
 public:
  // `settingsFile` is written only when set and `fileWritable` (a file the game could read,
  // or none yet). `mixer` may be null (no sound).
  PlayerControls(Settings& settings, std::optional<std::filesystem::path> settingsFile,
                 bool fileWritable, SdlWindowHost& host, SdlMixerDevice* mixer);

  void onKey(PlayerKey key);

 private:
  std::string takeScreenshot();

  Settings& settings_;
  std::optional<std::filesystem::path> settingsFile_;
  bool fileWritable_;
  SdlWindowHost& host_;
  SdlMixerDevice* mixer_;
};

}  // namespace orvane
