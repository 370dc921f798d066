#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamepad/pad_cursor.h"
#include "platform/line_breaking.h"
#include "presentation/scale_mode.h"

namespace orvane {

// What the player can set, in the settings file and on the command line. Every value here
// sits beside the game's rules: none changes what the game plays.
struct Settings {
  static constexpr int kMaxVolume = 100;
  static constexpr int kDefaultAutoMinMs = 1500;
  static constexpr int kDefaultAutoMsPerChar = 120;
  static constexpr int kMaxAutoMinMs = 60000;
  static constexpr int kMaxAutoMsPerChar = 1000;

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
  // The campaign list: campaigns dropped on the window, remembered where they are.
  std::vector<std::filesystem::path> addedCampaigns;
  // Reading: Ctrl skips only what was read, and text lines that advance by themselves.
  bool ctrlSkipsReadOnly = false;
  bool autoAdvance = false;
  int autoMinMs = kDefaultAutoMinMs;          // a line waits at least this long
  int autoMsPerChar = kDefaultAutoMsPerChar;  // and this long for each character
  // A gentler gauge, hit-zone marks and focus: the needle's speed in percent (100, 75 or 50),
  // the zones outlined with a pattern, the clock held and the sound silenced while unfocused.
  int gaugeSpeed = 100;
  bool gaugeMarks = false;
  bool pauseOnFocusLoss = false;
  bool muteOnFocusLoss = false;
  // Battle HUD and defence guard: what a battle asks and a guard on stray clicks.
  bool battleHud = false;
  bool defenceGuard = false;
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
// The campaign list.
inline constexpr std::string_view kAddedCampaigns = "added_campaigns";
// Reading: skip what was read, auto-advance.
inline constexpr std::string_view kCtrlSkipsReadOnly = "ctrl_skips_read_only";
inline constexpr std::string_view kAutoAdvance = "auto_advance";
inline constexpr std::string_view kAutoMinMs = "auto_min_ms";
inline constexpr std::string_view kAutoMsPerChar = "auto_ms_per_char";
// A gentler gauge, hit-zone marks and focus.
inline constexpr std::string_view kGaugeSpeed = "gauge_speed";
inline constexpr std::string_view kGaugeMarks = "gauge_marks";
inline constexpr std::string_view kPauseOnFocusLoss = "pause_on_focus_loss";
inline constexpr std::string_view kMuteOnFocusLoss = "mute_on_focus_loss";
// Battle HUD and defence guard.
inline constexpr std::string_view kBattleHud = "battle_hud";
inline constexpr std::string_view kDefenceGuard = "defence_guard";
// Self-voicing.
inline constexpr std::string_view kSelfVoicing = "self_voicing";
}  // namespace setting_keys

// The needle speeds a player may choose for the gauge, in percent.
inline constexpr int kGaugeSpeeds[] = {100, 75, 50};
bool isGaugeSpeed(int percent);

// The value of `key` in `settings` as TOML text (`80`, `true`, `"fit"`); nullopt for a path
// that is not set, or an unknown key.

std::optional<std::string> settingValueText(const Settings& settings, std::string_view key);

}  // namespace orvane
