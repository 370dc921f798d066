/*
 * Turns single settings into the TOML text that stands after "key = " in the settings file.
 * settingValueText matches the key against the names in setting_keys and picks the format: plain
 * numbers, true or false, quoted words and paths, or a list. The writer in settings_file.cpp puts
 * the result into a line, so a setting without a branch here is not written; its reading side is a
 * matching entry in takeValues.
 */
#include "settings/settings.h"

#include <cstdio>

namespace orvane {

namespace {

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // The unsigned cast keeps UTF-8 bytes from 0x80 up from comparing as negative and so below
    // 0x20; they pass through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string boolText(bool value) { return value ? "true" : "false"; }

std::optional<std::string> pathText(const std::optional<std::filesystem::path>& path) {
  if (!path) return std::nullopt;
  return quoted(path->string());
}

}  // namespace

std::optional<std::string> settingValueText(const Settings& s, std::string_view key) {
  using namespace setting_keys;
  if (key == kMusicVolume) return std::to_string(s.musicVolume);
  if (key == kMusicCacheMb) return std::to_string(s.musicCacheMb);
  if (key == kSoundVolume) return std::to_string(s.soundVolume);
  if (key == kMute) return boolText(s.mute);
  if (key == kScale) return quoted(std::string(scaleModeName(s.scale)));
  if (key == kFullscreen) return boolText(s.fullscreen);
  if (key == kDataDir) return pathText(s.dataDir);
  if (key == kLastCampaign) return pathText(s.lastCampaign);
  if (key == kSaveDir) return pathText(s.saveDir);
  if (key == kFont) return pathText(s.font);
  if (key == kLineBreaking) return quoted(std::string(lineBreakingName(s.lineBreaking)));
  if (key == kBattleReadout) return boolText(s.battleReadout);
  if (key == kConfirmQuit) return boolText(s.confirmQuit);
  if (key == kGamepad) return boolText(s.gamepad);
  if (key == kGamepadCursorSpeed) return std::to_string(s.gamepadCursorSpeed);
  // The campaign list.
  if (key == kAddedCampaigns) {
    std::string list = "[";
    for (const std::filesystem::path& path : s.addedCampaigns) {
      // More than the opening bracket in the list means an entry came before, so two paths give
      // ["/a", "/b"] and none give [].
      list += (list.size() > 1 ? ", " : "") + quoted(path.string());
    }
    return list + "]";
  }
  // Reading: skip what was read, auto-advance.
  if (key == kCtrlSkipsReadOnly) return boolText(s.ctrlSkipsReadOnly);
  if (key == kAutoAdvance) return boolText(s.autoAdvance);
  if (key == kAutoMinMs) return std::to_string(s.autoMinMs);
  if (key == kAutoMsPerChar) return std::to_string(s.autoMsPerChar);
  // A gentler gauge, hit-zone marks and focus.
  if (key == kGaugeSpeed) return std::to_string(s.gaugeSpeed);
  if (key == kGaugeMarks) return boolText(s.gaugeMarks);
  if (key == kPauseOnFocusLoss) return boolText(s.pauseOnFocusLoss);
  if (key == kMuteOnFocusLoss) return boolText(s.muteOnFocusLoss);
  // Battle HUD and defence guard.
  if (key == kBattleHud) return boolText(s.battleHud);
  if (key == kDefenceGuard) return boolText(s.defenceGuard);
  // Self-voicing.
  if (key == kSelfVoicing) return boolText(s.selfVoicing);
  return std::nullopt;
}

// An exact match with the list: 75 passes, 60 does not and is not rounded.
bool isGaugeSpeed(int percent) {
  for (const int speed : kGaugeSpeeds) {
    if (speed == percent) return true;
  }
  return false;
}

}  // namespace orvane
