/*
 * Applies a player's key press to the settings in place and reports which file keys changed and
 * what the corner note should say. Saving and showing are left to the caller.
 */
#include "settings/player_keys.h"

#include <algorithm>

namespace orvane {

std::string volumeNote(const Settings& s) {
  // The game's own language: the notes are drawn in its face.
  std::string note =
      "音乐 " + std::to_string(s.musicVolume) + " \xC2\xB7 音效 " + std::to_string(s.soundVolume);
  return s.mute ? "静音（" + note + "）" : note;
}

int audibleMusicLevel(const Settings& s) { return s.mute ? 0 : s.musicVolume; }
int audibleSoundLevel(const Settings& s) { return s.mute ? 0 : s.soundVolume; }

SettingChange applyPlayerKey(Settings& s, PlayerKey key) {
  using namespace setting_keys;
  SettingChange change;
  // Volumes are compared before the new ones are stored, so one already at its limit is not
  // listed: with music 95 and sound 100, one step up lists music_volume alone. The note is made
  // even when neither moved.
  auto step = [&](int delta) {
    const int music = std::clamp(s.musicVolume + delta, 0, Settings::kMaxVolume);
    const int sound = std::clamp(s.soundVolume + delta, 0, Settings::kMaxVolume);
    if (music != s.musicVolume) change.keys.push_back(kMusicVolume);
    if (sound != s.soundVolume) change.keys.push_back(kSoundVolume);
    s.musicVolume = music;
    s.soundVolume = sound;
    change.note = volumeNote(s);
  };
  switch (key) {
    case PlayerKey::ToggleFullscreen:
      s.fullscreen = !s.fullscreen;
      change.keys.push_back(kFullscreen);
      break;
    case PlayerKey::VolumeDown:
      step(-kVolumeStep);
      break;
    case PlayerKey::VolumeUp:
      step(kVolumeStep);
      break;
    case PlayerKey::ToggleMute:
      s.mute = !s.mute;
      change.keys.push_back(kMute);
      change.note = s.mute ? "静音" : volumeNote(s);
      break;
    case PlayerKey::Screenshot:
      break;
  }
  return change;
}

}  // namespace orvane
