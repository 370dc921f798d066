/*
 * Carries out a player's key or a settings change on the running game. Both onKey and
 * settingsChanged bring the window or the audio in line with the shared settings first, then save
 * the changed keys, then redraw the window. A screenshot takes the same path, with its own result
 * as the corner note. Saving ends for good after one failed write, while the settings in memory
 * stay in force.
 */
#include "app/player_controls.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>

#include "audio/audio_device.h"
#include "backends/sdl/screenshot_writer.h"
#include "backends/sdl/sdl_window_host.h"
#include "presentation/screenshot_path.h"
#include "settings/settings_file.h"

namespace orvane {

namespace {

// $XDG_PICTURES_DIR, else the pictures folder the desktop's user-dirs.dirs names; "" for none.
std::string picturesDir() {
  // Only an absolute path counts; an empty or relative value falls through to the desktop's file.
  if (const char* set = std::getenv("XDG_PICTURES_DIR"); set != nullptr && set[0] == '/') return set;
  const char* home = std::getenv("HOME");
  const auto config = settingsFilePath(std::getenv("XDG_CONFIG_HOME"), home);
  if (!config) return "";
  // The settings file's folder's parent is the configuration folder.
  std::ifstream in(config->parent_path().parent_path() / "user-dirs.dirs");
  // At most 16 KiB are read, and gcount trims the buffer to that. A file that cannot be opened
  // gives an empty text, not a run of zero bytes.
  std::string text(16 * 1024, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return picturesDirFromUserDirs(text, home).value_or("");
}

}  // namespace

PlayerControls::PlayerControls(Settings& settings,
                               std::optional<std::filesystem::path> settingsFile, bool fileWritable,
                               SdlWindowHost& host, AudioDevice& audio)
    : settings_(settings),
      settingsFile_(std::move(settingsFile)),
      fileWritable_(fileWritable),
      host_(host),
      audio_(audio) {}

void PlayerControls::onKey(PlayerKey key) {
  SettingChange change = applyPlayerKey(settings_, key);
  // A key without a case here touches neither fullscreen nor the levels; it is still saved, noted
  // and redrawn below.
  switch (key) {
    case PlayerKey::ToggleFullscreen:
      host_.presenter().setFullscreen(settings_.fullscreen);
      break;
    case PlayerKey::VolumeDown:
    case PlayerKey::VolumeUp:
    case PlayerKey::ToggleMute:
      audio_.setLevels(audibleMusicLevel(settings_), audibleSoundLevel(settings_));
      break;
    case PlayerKey::Screenshot:
      change.note = takeScreenshot();
      break;
  }
  save(change.keys);
  if (!change.note.empty()) host_.presenter().showNote(change.note);
  host_.redraw();
}

void PlayerControls::settingsChanged(const std::vector<std::string_view>& keys) {
  // Fullscreen is set only when it differs, so a change of volume or scale does not switch the
  // window's mode again.
  if (host_.presenter().fullscreen() != settings_.fullscreen) {
    host_.presenter().setFullscreen(settings_.fullscreen);
  }
  host_.presenter().setScale(settings_.scale);
  audio_.setLevels(audibleMusicLevel(settings_), audibleSoundLevel(settings_));
  save(keys);
  host_.redraw();
}

void PlayerControls::save(const std::vector<std::string_view>& keys) {
  if (keys.empty() || !settingsFile_ || !fileWritable_) return;
  std::string error;
  if (!updateSettingsFile(*settingsFile_, settings_, keys, error)) {
    std::cerr << "orvane: settings not saved: " << error << '\n';
    fileWritable_ = false;  // said once; the game plays on with the settings it has
  }
}

std::string PlayerControls::takeScreenshot() {
  const SDL_Surface* frame = frameSource_ ? frameSource_() : host_.lastFrame();
  const auto folder = screenshotFolder(picturesDir().c_str(), std::getenv("HOME"));
  if (frame == nullptr || !folder) return "无法截图：还没有画面";
  const std::time_t now = std::time(nullptr);
  // localtime_r fills this local value, where localtime would use a buffer shared between threads.
  std::tm local{};
  localtime_r(&now, &local);
  const auto file = screenshotFile(*folder, local);
  std::string error;
  if (!writeScreenshot(*frame, file, error)) {
    std::cerr << "orvane: screenshot not saved: " << error << '\n';
    return "截图未保存：" + error;
  }
  return "截图：" + file.string();
}

}  // namespace orvane
