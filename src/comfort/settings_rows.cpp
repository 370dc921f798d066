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

// One row of the overlay's settings: its label, its value as shown, its line saying what it
// does (may be empty), what a click does to it (`back`: a right click) and its key in the
// settings file. A new option is one line here.
struct OverlayRow {
  const char* label;
  std::string (*value)(const Settings&);
  const char* note;
  void (*change)(Settings&, bool back);
  std::string_view key;
};

// A switch: its value is 开 or 关, and a click turns it over.
template <bool Settings::*Field>
constexpr OverlayRow switchRow(const char* label, const char* note, std::string_view key) {
  return {label, [](const Settings& s) { return std::string(onOff(s.*Field)); }, note,
          [](Settings& s, bool) { s.*Field = !(s.*Field); }, key};
}

const OverlayRow kBattleReadoutRow = switchRow<&Settings::battleReadout>(
    "战斗数值", "伤害、耐久上限、武器数值", setting_keys::kBattleReadout);
const OverlayRow kConfirmQuitRow =
    switchRow<&Settings::confirmQuit>("退出确认", "Esc 或关窗时先询问", setting_keys::kConfirmQuit);
const OverlayRow kBattleHudRow = switchRow<&Settings::battleHud>(
    "战斗提示", "回合、目标、敌方攻击提示", setting_keys::kBattleHud);
const OverlayRow kDefenceGuardRow = switchRow<&Settings::defenceGuard>(
    "防御保护", "敌方攻击后0.3秒内点击无效", setting_keys::kDefenceGuard);

std::string milliseconds(int ms) { return std::to_string(ms) + " 毫秒"; }

const OverlayRow kOverlayRows[] = {
    {"音乐音量", [](const Settings& s) { return std::to_string(s.musicVolume); }, "",
     [](Settings& s, bool back) { s.musicVolume = steppedVolume(s.musicVolume, back); },
     setting_keys::kMusicVolume},
    {"音效音量", [](const Settings& s) { return std::to_string(s.soundVolume); }, "",
     [](Settings& s, bool back) { s.soundVolume = steppedVolume(s.soundVolume, back); },
     setting_keys::kSoundVolume},
    switchRow<&Settings::mute>("静音", "", setting_keys::kMute),
    {"缩放", [](const Settings& s) { return std::string(scaleModeName(s.scale)); }, "",
     [](Settings& s, bool back) { s.scale = back ? previousScale(s.scale) : nextScale(s.scale); },
     setting_keys::kScale},
    switchRow<&Settings::fullscreen>("全屏", "", setting_keys::kFullscreen),
    kBattleReadoutRow,
    kConfirmQuitRow,
    {"手柄",
     [](const Settings& s) {
       return s.gamepad ? "开（光标速度 " + std::to_string(s.gamepadCursorSpeed) + "）"
                        : std::string("关");
     },
     "", [](Settings& s, bool) { s.gamepad = !s.gamepad; }, setting_keys::kGamepad},
    // Reading: skip what was read, auto-advance.
    switchRow<&Settings::autoAdvance>("自动前进 (A)", "", setting_keys::kAutoAdvance),
    {"自动前进每字", [](const Settings& s) { return milliseconds(s.autoMsPerChar); }, "",
     [](Settings& s, bool) {
       s.autoMsPerChar = nextStep(s.autoMsPerChar, {60, 90, 120, 180, 240});
     },
     setting_keys::kAutoMsPerChar},
    {"自动前进最短", [](const Settings& s) { return milliseconds(s.autoMinMs); }, "",
     [](Settings& s, bool) {
       s.autoMinMs = nextStep(s.autoMinMs, {1000, 1500, 2000, 3000});
     },
     setting_keys::kAutoMinMs},
    switchRow<&Settings::ctrlSkipsReadOnly>("Ctrl 只快进已读", "",
                                            setting_keys::kCtrlSkipsReadOnly),
    // A gentler gauge, hit-zone marks and focus.
    {"指针速度", [](const Settings& s) { return std::to_string(s.gaugeSpeed) + "%"; }, "",
     [](Settings& s, bool) { s.gaugeSpeed = nextGaugeSpeed(s.gaugeSpeed); },
     setting_keys::kGaugeSpeed},
    switchRow<&Settings::gaugeMarks>("命中区图案", "", setting_keys::kGaugeMarks),
    switchRow<&Settings::pauseOnFocusLoss>("失去焦点时暂停", "", setting_keys::kPauseOnFocusLoss),
    switchRow<&Settings::muteOnFocusLoss>("失去焦点时静音", "", setting_keys::kMuteOnFocusLoss),
    // Battle HUD and defence guard.
    kBattleHudRow,
    kDefenceGuardRow,
    // Self-voicing.
    switchRow<&Settings::selfVoicing>("自我朗读（V）", "", setting_keys::kSelfVoicing),
};

SettingRow shown(const OverlayRow& row, const Settings& s) {
  return {row.label, row.value(s), row.note};
}

}  // namespace

std::vector<SettingRow> comfortOptionRows(bool battleReadout, bool confirmQuit) {
  Settings s;
  s.battleReadout = battleReadout;
  s.confirmQuit = confirmQuit;
  return {shown(kBattleReadoutRow, s), shown(kConfirmQuitRow, s)};
}

std::vector<SettingRow> battleHelpRows(bool battleHud, bool defenceGuard) {
  Settings s;
  s.battleHud = battleHud;
  s.defenceGuard = defenceGuard;
  return {shown(kBattleHudRow, s), shown(kDefenceGuardRow, s)};
}

std::vector<SettingRow> overlaySettingRows(const Settings& s) {
  std::vector<SettingRow> rows;
  for (const OverlayRow& row : kOverlayRows) rows.push_back(shown(row, s));
  return rows;
}

std::vector<std::string_view> changeOverlaySetting(Settings& s, int row, bool back) {
  if (row < 0 || row >= static_cast<int>(std::size(kOverlayRows))) return {};
  const OverlayRow& changed = kOverlayRows[row];
  changed.change(s, back);
  return {changed.key};
}

}  // namespace orvane
