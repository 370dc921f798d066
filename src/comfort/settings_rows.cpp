#include "comfort/settings_rows.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>

namespace orvane {

namespace {

const char* onOff(bool on) { return on ? "开" : "关"; }

constexpr int kVolumeStep = 10;

// Up or down a step, stopping at silence and at the top: one click never mutes.
int steppedVolume(int volume, bool down) {
  return std::clamp(volume + (down ? -kVolumeStep : kVolumeStep), 0, Settings::kMaxVolume);
}

ScaleMode nextScale(ScaleMode mode) {
  switch (mode) {
    case ScaleMode::Integer:
      return ScaleMode::Fit;
    case ScaleMode::Fit:
      return ScaleMode::Stretch;
    case ScaleMode::Stretch:
      break;
  }
  return ScaleMode::Integer;
}

ScaleMode previousScale(ScaleMode mode) { return nextScale(nextScale(mode)); }

// The next of a few steps, from the last back to the first (a value between steps goes to
// the next one above it).
int nextStep(int value, std::initializer_list<int> steps) {
  for (const int step : steps) {
    if (step > value) return step;
  }
  return *steps.begin();
}

// A gentler gauge: 100, 75, 50 and round again.
int nextGaugeSpeed(int percent) {
  const auto count = static_cast<int>(std::size(kGaugeSpeeds));
  for (int i = 0; i < count; ++i) {
    if (kGaugeSpeeds[i] == percent) return kGaugeSpeeds[(i + 1) % count];
  }
  return kGaugeSpeeds[0];
}

}  // namespace

std::vector<SettingRow> comfortOptionRows(bool battleReadout, bool confirmQuit) {
  return {
      {"战斗数值", onOff(battleReadout), "伤害、耐久上限、武器数值"},
      {"退出确认", onOff(confirmQuit), "Esc 或关窗时先询问"},
  };
}

std::vector<SettingRow> battleHelpRows(bool battleHud, bool defenceGuard) {
  return {
      {"战斗提示", onOff(battleHud), "回合、目标、敌方攻击提示"},
      {"防御保护", onOff(defenceGuard), "敌方攻击后0.3秒内点击无效"},
  };
}

std::vector<SettingRow> overlaySettingRows(const Settings& s) {
  std::vector<SettingRow> rows = {
      {"音乐音量", std::to_string(s.musicVolume), ""},
      {"音效音量", std::to_string(s.soundVolume), ""},
      {"静音", onOff(s.mute), ""},
      {"缩放", std::string(scaleModeName(s.scale)), ""},
      {"全屏", onOff(s.fullscreen), ""},
  };
  for (SettingRow& row : comfortOptionRows(s.battleReadout, s.confirmQuit)) {
    rows.push_back(std::move(row));
  }
  rows.push_back({"手柄", s.gamepad ? "开（光标速度 " + std::to_string(s.gamepadCursorSpeed) + "）" : "关", ""});
  // Reading: skip what was read, auto-advance.
  rows.push_back({"自动前进 (A)", onOff(s.autoAdvance), ""});
  rows.push_back({"自动前进每字", std::to_string(s.autoMsPerChar) + " 毫秒", ""});
  rows.push_back({"自动前进最短", std::to_string(s.autoMinMs) + " 毫秒", ""});
  rows.push_back({"Ctrl 只快进已读", onOff(s.ctrlSkipsReadOnly), ""});
  // A gentler gauge, hit-zone marks and focus.
  rows.push_back({"指针速度", std::to_string(s.gaugeSpeed) + "%", ""});
  rows.push_back({"命中区图案", onOff(s.gaugeMarks), ""});
  rows.push_back({"失去焦点时暂停", onOff(s.pauseOnFocusLoss), ""});
  rows.push_back({"失去焦点时静音", onOff(s.muteOnFocusLoss), ""});
  // Battle HUD and defence guard.
  for (SettingRow& row : battleHelpRows(s.battleHud, s.defenceGuard))
    rows.push_back(std::move(row));
  // Self-voicing.
  rows.push_back({"自我朗读（V）", onOff(s.selfVoicing), ""});
  return rows;
}

std::vector<std::string_view> changeOverlaySetting(Settings& s, int row, bool back) {
  namespace k = setting_keys;
  switch (row) {
    case 0:
      s.musicVolume = steppedVolume(s.musicVolume, back);
      return {k::kMusicVolume};
    case 1:
      s.soundVolume = steppedVolume(s.soundVolume, back);
      return {k::kSoundVolume};
    case 2:
      s.mute = !s.mute;
      return {k::kMute};
    case 3:
      s.scale = back ? previousScale(s.scale) : nextScale(s.scale);
      return {k::kScale};
    case 4:
      s.fullscreen = !s.fullscreen;
      return {k::kFullscreen};
    case 5:
      s.battleReadout = !s.battleReadout;
      return {k::kBattleReadout};
    case 6:
      s.confirmQuit = !s.confirmQuit;
      return {k::kConfirmQuit};
    case 7:
      s.gamepad = !s.gamepad;
      return {k::kGamepad};
    // Reading: skip what was read, auto-advance.
    case 8:
      s.autoAdvance = !s.autoAdvance;
      return {k::kAutoAdvance};
    case 9:
      s.autoMsPerChar = nextStep(s.autoMsPerChar, {60, 90, 120, 180, 240});
      return {k::kAutoMsPerChar};
    case 10:
      s.autoMinMs = nextStep(s.autoMinMs, {1000, 1500, 2000, 3000});
      return {k::kAutoMinMs};
    case 11:
      s.ctrlSkipsReadOnly = !s.ctrlSkipsReadOnly;
      return {k::kCtrlSkipsReadOnly};
    // A gentler gauge, hit-zone marks and focus.
    case 12:
      s.gaugeSpeed = nextGaugeSpeed(s.gaugeSpeed);
      return {k::kGaugeSpeed};
    case 13:
      s.gaugeMarks = !s.gaugeMarks;
      return {k::kGaugeMarks};
    case 14:
      s.pauseOnFocusLoss = !s.pauseOnFocusLoss;
      return {k::kPauseOnFocusLoss};
    case 15:
      s.muteOnFocusLoss = !s.muteOnFocusLoss;
      return {k::kMuteOnFocusLoss};
    // Battle HUD and defence guard.
    case 16:
      s.battleHud = !s.battleHud;
      return {k::kBattleHud};
    case 17:
      s.defenceGuard = !s.defenceGuard;
      return {k::kDefenceGuard};
    // Self-voicing.
    case 18:
      s.selfVoicing = !s.selfVoicing;
      return {k::kSelfVoicing};
    default:
      return {};
  }
}

}  // namespace orvane
