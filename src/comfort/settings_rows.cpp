#include "comfort/settings_rows.h"

#include <algorithm>
#include <string>

namespace orvane {

namespace {

const char* onOff(bool on) { return on ? "开" : "关"; }

int nextVolume(int volume) { return volume >= Settings::kMaxVolume ? 0 : std::min(volume + 10, Settings::kMaxVolume); }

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

}  // namespace

std::vector<SettingRow> comfortOptionRows(bool battleReadout, bool confirmQuit) {
  return {
      {"战斗数值", onOff(battleReadout),
       "攻击后显示伤害（或“未命中”），状态栏耐久力显示“现在/最大”"},
      {"退出确认", onOff(confirmQuit), "按 Esc 或关闭窗口时先询问“确定退出吗？”"},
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
  // Self-voicing.
  rows.push_back({"自我朗读（V）", onOff(s.selfVoicing), ""});
  return rows;
}

std::vector<std::string_view> changeOverlaySetting(Settings& s, int row) {
  namespace k = setting_keys;
  switch (row) {
    case 0:
      s.musicVolume = nextVolume(s.musicVolume);
      return {k::kMusicVolume};
    case 1:
      s.soundVolume = nextVolume(s.soundVolume);
      return {k::kSoundVolume};
    case 2:
      s.mute = !s.mute;
      return {k::kMute};
    case 3:
      s.scale = nextScale(s.scale);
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
    // Self-voicing.
    case 8:
      s.selfVoicing = !s.selfVoicing;
      return {k::kSelfVoicing};
    default:
      return {};
  }
}

}  // namespace orvane
