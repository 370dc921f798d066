#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gamepad/pad_cursor.h"
#include "platform/line_breaking.h"
#include "presentation/scale_mode.h"

namespace orvane {

// What the player can set, in the settings file and on the command line. Every value here
// sits beside the game's rules: none changes what the game plays.
struct Settings {
  static constexpr int kMaxVolume = 100;

  int musicVolume = kMaxVolume;  // 0..100
  int soundVolume = kMaxVolume;  // 0..100
  bool mute = false;
  ScaleMode scale = ScaleMode::Integer;
  bool fullscreen = false;
  std::optional<std::filesystem::path> dataDir;  // unset: the sample data beside the program
  std::optional<std::filesystem::path> saveDir;  // unset: chosen as the save folder rules say
  std::optional<std::filesystem::path> font;     // unset: the game's face is looked up
  LineBreaking lineBreaking = LineBreaking::Original;
  // The campaign the player chose last time, tried after data_dir and $ORVANE_DATA.
  std::optional<std::filesystem::path> lastCampaign;
  // Comforts that change what the screen shows: off unless the player turns them on.
  bool battleReadout = false;
  bool confirmQuit = false;
  // Game controllers: played as the mouse and the keys, with a cursor the game draws.
  bool gamepad = true;
  int gamepadCursorSpeed = kDefaultPadCursorSpeed;  // frame pixels a second at full lean
  // Room for synthesised music kept on disk, in megabytes (0: none is kept).
  int musicCacheMb = 200;
  // Self-voicing: the words shown read aloud in Mandarin (V toggles it).
  bool selfVoicing = false;

  bool operator==(const Settings&) const = default;
};

// The settings' names, as the file spells them.
namespace setting_keys {
inline constexpr std::string_view kMusicVolume = "music_volume";
inline constexpr std::string_view kSoundVolume = "sound_volume";
inline constexpr std::string_view kMute = "mute";
inline constexpr std::string_view kScale = "scale";
inline constexpr std::string_view kFullscreen = "fullscreen";
inline constexpr std::string_view kDataDir = "data_dir";
inline constexpr std::string_view kSaveDir = "save_dir";
inline constexpr std::string_view kFont = "font";
inline constexpr std::string_view kLineBreaking = "line_breaking";
inline constexpr std::string_view kLastCampaign = "last_campaign";
inline constexpr std::string_view kBattleReadout = "battle_readout";
inline constexpr std::string_view kConfirmQuit = "confirm_quit";
inline constexpr std::string_view kGamepad = "gamepad";
inline constexpr std::string_view kGamepadCursorSpeed = "gamepad_cursor_speed";
inline constexpr std::string_view kMusicCacheMb = "music_cache_mb";
// Self-voicing.
inline constexpr std::string_view kSelfVoicing = "self_voicing";
}  // namespace setting_keys

// The value of `key` in `settings` as TOML text (`80`, `true`, `"fit"`); nullopt for a path
// that is not set, or an unknown key.
std::optional<std::string> settingValueText(const Settings& settings, std::string_view key);

}  // namespace orvane
