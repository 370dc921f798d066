#include "comfort/help_overlay.h"

#include "comfort/overlay_canvas.h"

namespace orvane {

const std::vector<KeyHelp> kGameKeys = {
    {"左键 / 回车", "前进、选择"},
    {"右键", "隐藏文字框，再点一下显示"},
    {"按住 Ctrl", "剧情快进"},
    {"方向键 / 滚轮", "战斗中移动视野"},
    {"Esc", "退出游戏"},
};

const std::vector<KeyHelp> kComfortKeys = {
    {"滚轮向上 / PageUp", "剧情中打开回顾"},
    {"F1", "本画面：按键与设置"},
    {"F11 / Alt+Enter", "全屏"},
    {"- / =", "音量减小 / 增大"},
    {"M / V", "静音 / 自我朗读"},
    {"F12", "截图"},
};

namespace {

constexpr int kText = kOverlaySmallText;
constexpr int kLine = HelpOverlay::kLineHeight;
constexpr int kLeft = HelpOverlay::kBox.left + 24;
constexpr int kRight = HelpOverlay::kBox.right - 24;
constexpr int kValueColumn = kLeft + 240;
constexpr int kKeysTop = HelpOverlay::kBox.top + 40;
constexpr int kSettingsTop = kKeysTop + kLine * 13;

void line(OverlayCanvas& canvas, int left, int top, std::string_view utf8, ColourRef colour) {
  canvas.words(Rect{left, top, kRight, top + kLine}, utf8, kText, colour);
}

}  // namespace

std::vector<Rect> HelpOverlay::rowRects(const std::vector<SettingRow>& rows) {
  std::vector<Rect> rects;
  int top = kSettingsTop + kLine;
  for (const SettingRow& row : rows) {
    const int height = row.note.empty() ? kLine : 2 * kLine;
    rects.push_back(Rect{kLeft, top, kRight, top + height});
    top += height;
  }
  return rects;
}

int HelpOverlay::rowAt(const std::vector<SettingRow>& rows, int x, int y) {
  const std::vector<Rect> rects = rowRects(rows);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

void HelpOverlay::draw(OverlayCanvas& canvas, const std::vector<SettingRow>& rows, int hoverX,
                       int hoverY, const std::string& padLine) {
  canvas.shade(kBox);
  line(canvas, kLeft, kBox.top + 10, "帮助与设置", kOverlayMark);
  line(canvas, kRight - 200, kBox.top + 10, "F1 或右键关闭", kOverlayDim);

  int top = kKeysTop;
  line(canvas, kLeft, top, "按键", kOverlayMark);
  top += kLine;
  for (const auto* keys : {&kGameKeys, &kComfortKeys}) {
    for (const KeyHelp& key : *keys) {
      line(canvas, kLeft + 12, top, key.keys, kOverlayText);
      line(canvas, kValueColumn, top, key.does, kOverlayDim);
      top += kLine;
    }
  }
  if (!padLine.empty()) line(canvas, kLeft + 12, top, padLine, kOverlayText);

  line(canvas, kLeft, kSettingsTop, "设置（点击更改）", kOverlayMark);
  const std::vector<Rect> rects = rowRects(rows);
  const int hovered = rowAt(rows, hoverX, hoverY);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Rect& r = rects[i];
    const bool hot = static_cast<int>(i) == hovered;
    if (hot) canvas.fill(Rect{r.left, r.top, r.right, r.top + kLine}, rgb(60, 60, 90));
    line(canvas, r.left + 12, r.top, rows[i].label, kOverlayText);
    line(canvas, kValueColumn, r.top, rows[i].value, hot ? kOverlayMark : kOverlayText);
    if (!rows[i].note.empty()) line(canvas, r.left + 36, r.top + kLine, rows[i].note, kOverlayDim);
  }
}

std::string HelpOverlay::spokenRow(const SettingRow& row) { return row.label + "，" + row.value; }

std::string HelpOverlay::spokenText(const std::vector<SettingRow>& rows,
                                    const std::string& padLine) {
  // Lines end in a full stop, so that a voice pauses between them.
  std::string text = "帮助与设置。按键。";
  for (const auto* keys : {&kGameKeys, &kComfortKeys}) {
    for (const KeyHelp& key : *keys) text += std::string(key.keys) + "，" + key.does + "。";
  }
  if (!padLine.empty()) text += padLine + "。";
  text += "设置（点击更改）。";
  for (const SettingRow& row : rows) text += spokenRow(row) + "。";
  return text;
}

}  // namespace orvane
