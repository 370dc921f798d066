#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "settings/player_keys.h"
#include "settings/settings.h"

struct SDL_Surface;

namespace orvane {

class SdlWindowHost;
class AudioDevice;

// What the player keys do while playing: the window's fullscreen, the audio levels, the
// screenshot, the corner note, and the settings file written for each change.
class PlayerControls {
 public:
  // `settingsFile` is written only when set and `fileWritable` (a file the game could read,
  // or none yet). `audio` takes the levels.
  PlayerControls(Settings& settings, std::optional<std::filesystem::path> settingsFile,
                 bool fileWritable, SdlWindowHost& host, AudioDevice& audio);

  void onKey(PlayerKey key);

  // Where the screenshot takes the game's frame from (without the comfort overlays); unset,
  // the window's last frame.
  void setFrameSource(std::function<SDL_Surface*()> source) { frameSource_ = std::move(source); }

  // Settings changed elsewhere (a click in the F1 overlay): the window and the audio follow
  // them, and `keys` are written to the settings file.
  void settingsChanged(const std::vector<std::string_view>& keys);

 private:
  std::string takeScreenshot();
  // Writes `keys` into the settings file when there is one the game may write.
  void save(const std::vector<std::string_view>& keys);

  Settings& settings_;
  std::optional<std::filesystem::path> settingsFile_;
  bool fileWritable_;
  SdlWindowHost& host_;
  AudioDevice& audio_;
  std::function<SDL_Surface*()> frameSource_;
};

}  // namespace orvane
