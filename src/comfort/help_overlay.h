#pragma once
#include <string>
#include <vector>

#include "graphics/colour.h"

namespace orvane {

class OverlayCanvas;

// One setting as the help overlay lists it (UTF-8): its name, its value, and for the options
// that change the game's picture one line saying what they do.
struct SettingRow {
  std::string label;
  std::string value;
  std::string note;
};

// The keys of the game and of its comforts, as the help overlay lists them (UTF-8).
struct KeyHelp {
  const char* keys;
  const char* does;
};
extern const std::vector<KeyHelp> kGameKeys;
extern const std::vector<KeyHelp> kComfortKeys;
// The battle's lines: the right click's end-of-turn menu and the attack gauge in three lines.
extern const std::vector<std::string> kBattleHelp;

// F1: the keys and the battle's help on the left, the settings on the right, each setting a
// row the player clicks to change it. The box is opaque: nothing of the frame shows through.
class HelpOverlay {
 public:
  static constexpr Rect kBox{30, 15, 770, 585};
  static constexpr int kLineHeight = 21;

  // Where each row stands (a row with a note takes two lines).
  static std::vector<Rect> rowRects(const std::vector<SettingRow>& rows);
  // The row under (x, y), or -1.
  static int rowAt(const std::vector<SettingRow>& rows, int x, int y);

  // `padLine`: what the pad's buttons do, under the keys, while a pad is in use.
  static void draw(OverlayCanvas& canvas, const std::vector<SettingRow>& rows, int hoverX,
                   int hoverY, const std::string& padLine = {});

  // Self-voicing: the overlay's lines in the order they stand, as one text to say (UTF-8),
  // and one settings row as it is said when hovered or changed.
  static std::string spokenText(const std::vector<SettingRow>& rows,
                                const std::string& padLine = {});
  static std::string spokenRow(const SettingRow& row);
};

}  // namespace orvane
