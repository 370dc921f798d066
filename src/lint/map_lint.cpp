/*
 * Checks a battle map in two passes and then as a whole. The first pass splits the bytes itself,
 * to see line ends, lengths and bytes that the game's reader does not pass on; the second walks
 * the lines from mapFileLines() and checks each key. Units, ships and numbers gathered on the way
 * are compared at the end, because WINNUM or LOSENUM may stand before the units they name.
 */
#include "lint/map_lint.h"

#include <array>
#include <map>
#include <set>
#include <string>

#include "battle/grid.h"
#include "battle/map_file.h"
#include "data/text_tables.h"
#include "platform/game_paths.h"
#include "platform/gbk.h"

namespace orvane::lint {

namespace {

constexpr std::size_t kReadPiece = 1023;
constexpr std::size_t kNameLimit = 39;
constexpr int kEnemyFields = 15;
// Keys match exactly. A key added here also needs a branch in lintMap, or it is read as a plain
// number.
constexpr std::array<std::string_view, 12> kKeys = {"BMP", "BGM", "WIN", "WINNUM", "LOSE", "LOSENUM",
                                                    "WINPOINT", "ME", "F1", "F2", "F3", "ENM"};


// Removes blanks anywhere in the key, so " b mp" becomes "BMP". Used only to suggest a spelling;
// the line itself still counts as unknown.
std::string upperTrimmed(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == ' ' || c == '\t') continue;
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

// The first unit put on a cell, kept so that a later one can name it and its line.
struct Placed {
  int line;
  std::string what;
};

// The first battle opens with the view at the map's top left corner: the status panel covers
// the columns right of the view, and the rows below it need scrolling.
void checkFirstView(FileReport& report, int line, Cell cell, const std::string& what) {
  // The far edges are measured, so a cell counts as visible only when all of it fits. Column 13
  // ends at 14 * kCellPixels, the last edge within the view.
  const int right = (cell.x + 1) * kCellPixels;
  const int bottom = (cell.y + 1) * kCellPixels;
  if (right <= kViewWidth && bottom <= kViewHeight) return;
  // A cell outside both ways is described by its column alone.
  const std::string where = right > kViewWidth ? "under the status panel" : "below the window";
  report.add(line, "W054", what + " at (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ") starts " + where +
                               ": the first view shows columns 0..13 and rows 0..14");
}

}  // namespace

bool isMapKey(std::string_view key) {
  for (std::string_view k : kKeys)
    if (k == key) return true;
  return false;
}

void lintMap(std::span<const unsigned char> bytes, const FileCheck* files, FileReport& report) {
  // Raw lines, for what the game's reader drops without a trace.
  std::vector<std::string> raw;
  {
    // Carriage returns are dropped and do not count towards the length. Empty lines are kept, so
    // index + 1 is the editor line.
    std::string current;
    for (unsigned char b : bytes) {
      if (b == '\n') {
        raw.push_back(current);
        current.clear();
      } else if (b != '\r') {
        current += static_cast<char>(b);
      }
    }
    // An unfinished last line is kept too, which makes raw.size() its line number for W040.
    if (!current.empty()) raw.push_back(current);
  }
  // Must come before the first add(), since silencing happens when a finding is added.
  report.readAllowances(raw, 1);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    // Text that is valid GBK comes back unchanged from UTF-8; a zero byte is looked for
    // separately, whatever the round trip does with it.
    if (utf8ToGbk(gbkToUtf8(raw[i])) != raw[i] || raw[i].find('\0') != std::string::npos)
      report.add(line, "E060", "bytes that are not GBK text");
    if (raw[i].size() > kReadPiece)
      report.add(line, "E041", "line of " + std::to_string(raw[i].size()) + " bytes; the game reads 1023 at a time");
  }
  if (!bytes.empty() && bytes.back() != '\n')
    report.add(static_cast<int>(raw.size()), "W040", "the last line has no line end: the game skips it");

  std::map<std::string, std::pair<int, std::int32_t>> numbers;  // key: line, value
  std::set<int> playerSlots{0};                                 // the flagship is always there
  std::map<std::pair<int, int>, Placed> cells;
  int enemies = 0;
  int enemyLines = 0;

  // Only units on the grid enter `cells`. The first unit keeps its cell, so a third one there is
  // compared with the first, not the second.
  auto place = [&](int line, Cell cell, const std::string& what) {
    if (!onGrid(cell)) {
      report.add(line, "E046", what + " at (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                                   ") is off the 20 x 30 grid (columns 0..19, rows 0..29)");
      return;
    }
    auto [it, added] = cells.try_emplace({cell.x, cell.y}, Placed{line, what});
    if (!added)
      report.add(line, "W052", what + " shares its cell with " + it->second.what + " of line " + std::to_string(it->second.line));
  };
  auto nameField = [&](int line, std::string_view value, const std::string& what) {
    if (value.size() > kNameLimit)
      report.add(line, "E051", what + " of " + std::to_string(value.size()) + " bytes; the game keeps names of up to 39");
  };

  for (const MapLine& mapLine : mapFileLines(bytes)) {
    const std::string_view text = mapLine.text;
    const int line = mapLine.number;
    // A directive has no '=' and would otherwise be reported as W042.
    if (text.empty() || isLintDirective(text)) continue;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      report.add(line, "W042", "no '=' in \"" + gbkToUtf8(text) + "\": the game skips the line");
      continue;
    }
    const std::string key(text.substr(0, equals));
    const std::string_view value = text.substr(equals + 1);
    if (!isMapKey(key)) {
      const std::string fixed = upperTrimmed(key);
      report.add(line, "W043", "unknown key \"" + gbkToUtf8(key) + "\"" +
                                   (isMapKey(fixed) ? ": keys are upper case without spaces, write " + fixed : "") +
                                   "; the game skips the line");
      continue;
    }
    if (key == "BMP" || key == "BGM") {
      nameField(line, value, key == "BMP" ? "background name" : "music name");
      if (files) files->check(report, line, key == "BMP" ? bmpPath(value) : musicPath(value),
                              key == "BMP" ? "background" : "music");
    } else if (key == "ME" || key == "F1" || key == "F2" || key == "F3") {
      const std::size_t comma = value.find(',');
      if (comma == std::string_view::npos) {
        report.add(line, "E045", key + " needs \"x,y\": without a comma the ship keeps its old cell");
        continue;
      }
      const int slot = key == "ME" ? 0 : key[1] - '0';
      // Entered before the position is checked, so an escort off the grid can still be named by
      // LOSENUM; one without a comma is not entered.
      playerSlots.insert(slot);
      const Cell cell{readMapInteger(value.substr(0, comma)), readMapInteger(value.substr(comma + 1))};
      const std::string what = key == "ME" ? std::string("the flagship") : "escort " + key;
      place(line, cell, what);
      if (onGrid(cell)) checkFirstView(report, line, cell, what);
    } else if (key == "ENM") {
      std::array<std::string_view, kEnemyFields> field;
      std::size_t start = 0;
      // Fourteen commas make fifteen fields. For "a,b,c" the loop stores a and b, finds no third
      // comma and stops with found at 3.
      int found = 1;
      for (; found < kEnemyFields; ++found) {
        const std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) break;
        field[static_cast<std::size_t>(found) - 1] = value.substr(start, comma - start);
        start = comma + 1;
      }
      if (found < kEnemyFields) {
        report.add(line, "E044", "ENM with " + std::to_string(found) + " fields, not 15: the game skips the line");
        continue;
      }
      // The last field takes all the rest, further commas included.
      field[kEnemyFields - 1] = value.substr(start);
      ++enemyLines;
      // Lines past the limit raise enemyLines only, so `enemies` remains the count WINNUM is
      // checked against.
      if (enemies >= kMaxEnemies) {
        report.add(line, "E047", "enemy " + std::to_string(enemyLines) + ": a map holds 26 enemies, the rest are left out");
        continue;
      }
      // Named before the count goes up, so enemies are numbered from 0 as WINNUM numbers them.
      const std::string what = "enemy " + std::to_string(enemies) + " \"" + gbkToUtf8(field[1]) + "\"";
      ++enemies;
      nameField(line, field[1], "enemy name");
      const std::int32_t picture = readMapInteger(field[6]);
      // Checked before the value is used as an index into unitPictureFiles.
      if (picture < 0 || picture >= static_cast<std::int32_t>(unitPictureFiles.size())) {
        report.add(line, "E048", what + " has picture " + std::to_string(picture) + ", not one of 0..22");
      } else if (files) {
        files->check(report, line, bmpPath(unitPictureFiles[static_cast<std::size_t>(picture)]),
                     "close-up of picture " + std::to_string(picture));
      }
      place(line, {readMapInteger(field[13]), readMapInteger(field[14])}, what);
    } else {
      // A repeated key replaces both the value and the line, so the last one counts.
      numbers[key] = {line, readMapInteger(value)};
    }
  }

  // A missing key reads as 0: WIN=1 without WINNUM means enemy 0, which is an error only on a map
  // without enemies.
  auto value = [&](const char* key) { return numbers.count(key) ? numbers[key].second : 0; };
  // Points at the number's own line, or at the condition's line when the number is not written.
  auto lineOf = [&](const char* key, const char* fallback) {
    if (numbers.count(key)) return numbers[key].first;
    return numbers.count(fallback) ? numbers[fallback].first : 0;
  };
  if (value("WIN") == 1 && (value("WINNUM") < 0 || value("WINNUM") >= enemies))
    report.add(lineOf("WINNUM", "WIN"), "E049", "WINNUM " + std::to_string(value("WINNUM")) + " names no enemy: the map has " +
                                                    std::to_string(enemies) + " (numbered from 0)");
  if (value("LOSE") == 1 && !playerSlots.count(value("LOSENUM")))
    report.add(lineOf("LOSENUM", "LOSE"), "E050", "LOSENUM " + std::to_string(value("LOSENUM")) +
                                                      " names no ship of the map (0 the flagship, 1..3 escorts with an F line)");
  // Belongs to no single line, so it is reported for the file as a whole.
  if (enemies == 0) report.add(0, "W053", "no enemies: the battle is won at once");
}

}  // namespace orvane::lint
