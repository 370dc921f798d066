/*
 * Lays out the help box and its settings rows, and builds the same content as text to be spoken.
 * Drawing and hit testing both take their rows from one geometry function, so the highlighted row
 * is the one a click finds. The key and battle tables feed the picture and the speech alike, so an
 * edit to them changes both. Nothing is kept between calls: the caller passes rows, mouse position
 * and pad line each time.
 */
#include "comfort/help_overlay.h"

#include "comfort/overlay_canvas.h"

namespace orvane {

const std::vector<KeyHelp> kGameKeys = {
    {"左键 / 回车", "前进、选择"},
    {"右键", "隐藏/显示文字框"},
    {"按住 Ctrl / Tab", "剧情快进 / 快进已读的文字"},
    {"方向键 / 滚轮", "战斗中移动视野"},
    {"Esc", "退出游戏"},
};

const std::vector<KeyHelp> kComfortKeys = {
    {"滚轮向上 / PageUp", "剧情中打开回顾"},
    {"F1", "本画面"},
    {"F11 / Alt+Enter", "全屏"},
    {"- / =", "音量减小 / 增大"},
    {"M / V", "静音 / 自我朗读"},
    {"F12", "截图"},
};

const std::vector<std::string> kBattleHelp = {
    "右键（未选舰船时）：结束回合菜单",
    "攻击槽一击：指针右行，越远越强",
    "二击：停下定威力，指针掉头回跑",
    "三击：停在左侧绿区命中，暗区加倍",
};

namespace {

constexpr int kText = kOverlaySmallText;
constexpr int kLine = HelpOverlay::kLineHeight;
// Two columns: the keys and the battle's help on the left, the settings on the right.
constexpr int kLeft = HelpOverlay::kBox.left + 24;
// Starts at x = 54 + 12 + 180 = 246, which leaves the key names 180 pixels before their
// descriptions.
constexpr int kKeyDoes = kLeft + 12 + 180;
constexpr int kSettingsLeft = HelpOverlay::kBox.left + 400;
constexpr int kRight = HelpOverlay::kBox.right - 24;
constexpr int kValueColumn = kSettingsLeft + 110;
constexpr int kKeysTop = HelpOverlay::kBox.top + 40;
constexpr int kSettingsTop = kKeysTop;
// The box hides what is behind it: the frame's own menus must not read through the words.
constexpr ColourRef kBoxFill = rgb(20, 20, 32);

// Left-column callers pass their own right edge; with the default, a long text could run into the
// settings.
void line(OverlayCanvas& canvas, int left, int top, std::string_view utf8, ColourRef colour,
          int right = kRight) {
  canvas.words(Rect{left, top, right, top + kLine}, utf8, kText, colour);
}

}  // namespace

std::vector<Rect> HelpOverlay::rowRects(const std::vector<SettingRow>& rows) {
  std::vector<Rect> rects;
  // The first row starts a line below the heading, at 55 + 21 = 76. With a note it ends at 118,
  // where the next begins. The box ends at 585, so 24 lines fit (76 + 24 * 21 = 580), notes
  // included.
  int top = kSettingsTop + kLine;
  for (const SettingRow& row : rows) {
    const int height = row.note.empty() ? kLine : 2 * kLine;
    rects.push_back(Rect{kSettingsLeft, top, kRight, top + height});
    top += height;
  }
  return rects;
}

int HelpOverlay::rowAt(const std::vector<SettingRow>& rows, int x, int y) {
  const std::vector<Rect> rects = rowRects(rows);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    // Right and bottom edges are exclusive, so a point on the border of two rows belongs to the
    // lower one only.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

void HelpOverlay::draw(OverlayCanvas& canvas, const std::vector<SettingRow>& rows, int hoverX,
                       int hoverY, const std::string& padLine) {
  canvas.fill(kBox, kBoxFill);
  // Must follow the fill, which would otherwise cover the border. It also darkens the fill to an
  // eighth: 20, 20, 32 becomes 2, 2, 4.
  canvas.shade(kBox);
  line(canvas, kLeft, kBox.top + 10, "帮助与设置", kOverlayMark);
  line(canvas, kRight - 200, kBox.top + 10, "F1 或 Esc 关闭", kOverlayDim);

  const int columnRight = kSettingsLeft - 10;
  int top = kKeysTop;
  line(canvas, kLeft, top, "按键", kOverlayMark, columnRight);
  top += kLine;
  for (const auto* keys : {&kGameKeys, &kComfortKeys}) {
    for (const KeyHelp& key : *keys) {
      line(canvas, kLeft + 12, top, key.keys, kOverlayText, kKeyDoes);
      line(canvas, kKeyDoes, top, key.does, kOverlayDim, columnRight);
      top += kLine;
    }
  }
  // The pad's line may take two lines of the column.
  if (!padLine.empty()) {
    canvas.words(Rect{kLeft + 12, top, columnRight, top + 2 * kLine}, padLine, kText, kOverlayText);
  }
  // Both lines are reserved even without a pad, so the battle help stays in place when one comes
  // into use.
  top += 2 * kLine;
  line(canvas, kLeft, top, "战斗", kOverlayMark, columnRight);
  top += kLine;
  for (const std::string& help : kBattleHelp) {
    line(canvas, kLeft + 12, top, help, kOverlayText, columnRight);
    top += kLine;
  }

  line(canvas, kSettingsLeft, kSettingsTop, "设置（点击更改，右键减小）", kOverlayMark);
  const std::vector<Rect> rects = rowRects(rows);
  const int hovered = rowAt(rows, hoverX, hoverY);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Rect& r = rects[i];
    const bool hot = static_cast<int>(i) == hovered;
    // Filled before the words, since later drawings cover earlier ones. Only the label's line is
    // lit, though hovering over the note counts too.
    if (hot) canvas.fill(Rect{r.left, r.top, r.right, r.top + kLine}, rgb(60, 60, 90));
    line(canvas, r.left + 12, r.top, rows[i].label, kOverlayText);
    line(canvas, kValueColumn, r.top, rows[i].value, hot ? kOverlayMark : kOverlayText);
    if (!rows[i].note.empty()) line(canvas, r.left + 24, r.top + kLine, rows[i].note, kOverlayDim);
  }
}

// Has no full stop of its own; spokenText adds one after each row. The note is not spoken.
std::string HelpOverlay::spokenRow(const SettingRow& row) { return row.label + "，" + row.value; }

std::string HelpOverlay::spokenText(const std::vector<SettingRow>& rows,
                                    const std::string& padLine) {
  // Lines end in a full stop, so that a voice pauses between them.
  std::string text = "帮助与设置。按键。";
  for (const auto* keys : {&kGameKeys, &kComfortKeys}) {
    for (const KeyHelp& key : *keys) text += std::string(key.keys) + "，" + key.does + "。";
  }
  if (!padLine.empty()) text += padLine + "。";
  text += "战斗。";
  for (const std::string& help : kBattleHelp) text += help + "。";
  text += "设置（点击更改，右键减小）。";
  for (const SettingRow& row : rows) text += spokenRow(row) + "。";
  return text;
}

}  // namespace orvane
