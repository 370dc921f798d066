#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace orvane {

// Keys the window handles for the player, beside the game (no rule of the game uses them).
enum class PlayerKey {
  ToggleFullscreen,  // F11, Alt+Enter
  VolumeDown,        // '-': music and sounds down by 10
  VolumeUp,          // '=': music and sounds up by 10
  ToggleMute,        // M
  Screenshot,        // F12
};

// What a player key changed in the settings.
struct SettingChange {
  std::vector<std::string_view> keys;  // the settings file keys to write (none: nothing changed)
  std::string note;                    // what the corner note says (UTF-8); empty for none
};

inline constexpr int kVolumeStep = 10;

// Applies a key to the settings (the screenshot changes none; its note is the caller's).
SettingChange applyPlayerKey(Settings& settings, PlayerKey key);

// The corner note for the current volumes: "音乐 70 · 音效 60", inside "静音（…）" when muted.
std::string volumeNote(const Settings& settings);

// The levels the audio output plays at (0..100): mute silences both.
int audibleMusicLevel(const Settings& settings);
int audibleSoundLevel(const Settings& settings);

}  // namespace orvane
