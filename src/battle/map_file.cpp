// Reading MAP\MAP<n>.DAT into the battle: KEY=VALUE lines.
#include "battle/map_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "battle/battle_map.h"
#include "battle/map_canvas.h"
#include "platform/game_files.h"
#include "platform/game_paths.h"

namespace orvane {

namespace {

constexpr std::size_t kReadPiece = 1023;  // the game read lines into a 1024-byte buffer
constexpr int kEnemyFields = 15;

void warn(const std::string& path, int line, const char* what) {
  std::fprintf(stderr, "orvane: %s line %d: %s\n", path.c_str(), line, what);
}

// "x,y": x before the first comma, y after it. False without a comma.
bool readCell(std::string_view value, Cell& cell) {
  // In "12,7,9" the second part is "7,9", and readMapInteger stops at its comma, giving {12, 7}.
  const std::size_t comma = value.find(',');
  if (comma == std::string_view::npos) return false;
  cell = {readMapInteger(value.substr(0, comma)), readMapInteger(value.substr(comma + 1))};
  return true;
}

void place(Unit& u, Cell cell) {
  u.x = cell.x;
  u.y = cell.y;
  // undoMove sends a unit back to its home cell, so home has to follow the cell a unit is placed
  // on.
  BattleMap::setHome(u);
}

}  // namespace

// Cuts the bytes into pieces the size of one read and keeps a piece only when a newline comes
// before any NUL in it. A last line without a newline is therefore dropped, and of a 1500-byte
// line the first 1023 bytes are dropped while the remainder, which holds the newline, becomes a
// line of its own.
std::vector<MapLine> mapFileLines(std::span<const unsigned char> bytes) {
  // Text mode: a CR right before an LF disappears; a lone CR stays.
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(static_cast<char>(bytes[i]));
  }

  std::vector<MapLine> lines;
  int lineNumber = 1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // One read: up to 1023 bytes, or through the next newline.
    std::size_t end = pos;
    while (end < text.size() && end - pos < kReadPiece) {
      if (text[end++] == '\n') break;
    }
    std::string_view piece(text.data() + pos, end - pos);
    const int pieceLine = lineNumber;
    // The piece is never empty here, because pos was before the end of the text, so back() is
    // valid. The newline is looked for before the cut at a NUL, so a dropped line still counts and
    // later warnings carry the right number.
    const bool endsLine = piece.back() == '\n';
    pos = end;
    if (endsLine) ++lineNumber;

    const std::size_t nul = piece.find('\0');
    if (nul != std::string_view::npos) piece = piece.substr(0, nul);
    const std::size_t newline = piece.find('\n');
    if (newline == std::string_view::npos) continue;
    lines.push_back({pieceLine, std::string(piece.substr(0, newline))});
  }
  return lines;
}

// Skips blanks, takes one optional sign, then reads digits up to the first other character: "
// -12x" gives -12, and text without leading digits gives 0. Values beyond 32 bits stop at the
// nearest limit.
std::int32_t readMapInteger(std::string_view text) {
  std::size_t i = 0;
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  };
  while (i < text.size() && blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // One more than the largest int32, because the negative side reaches that far: "-3000000000"
  // gives -2147483648, while "3000000000" is lowered once more to 2147483647.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Clamping after each digit keeps value * 10 within 64 bits however many digits follow.
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), kLimit);
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}

// Collects what the file says without touching a battle. Keys must match exactly, so "WIN =1" is
// passed over like an unknown key. When a rule key is repeated the last one wins, whereas BMP,
// ship and ENM lines add up in file order.
MapFileData parseMapFile(std::span<const unsigned char> bytes, const std::string& path) {
  MapFileData data;
  for (const MapLine& line : mapFileLines(bytes)) {
    const std::string_view text = line.text;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = text.substr(0, equals);
    const std::string_view value = text.substr(equals + 1);

    if (key == "BMP") {
      // The path is recorded whatever the length of the name: one of 39 bytes also becomes
      // backgroundFile, one of 40 is only loaded as a picture.
      data.backgroundPaths.push_back(bmpPath(value));
      if (value.size() < NameField{}.size()) {
        data.backgroundFile = std::string(value);
      } else {
        warn(path, line.number, "background name of 40 bytes or more not kept");
      }
    } else if (key == "BGM") {
      if (value.size() < NameField{}.size()) {
        data.musicFile = std::string(value);
      } else {
        warn(path, line.number, "music name of 40 bytes or more ignored");
      }
    } else if (key == "WIN") {
      data.winRule = readMapInteger(value);
    } else if (key == "WINNUM") {
      data.winNumber = readMapInteger(value);
    } else if (key == "LOSE") {
      data.loseRule = readMapInteger(value);
    } else if (key == "LOSENUM") {
      data.loseNumber = readMapInteger(value);
    } else if (key == "WINPOINT") {
      data.winPoints = readMapInteger(value);
    } else if (key == "ME" || key == "F1" || key == "F2" || key == "F3") {
      Cell cell;
      if (!readCell(value, cell)) continue;
      // The digit in the key is the slot, so "F2" gives 2. A ship named twice is listed twice, and
      // applyMap lets the later cell stand.
      data.ships.push_back({key == "ME" ? kFlagshipSlot : key[1] - '0', cell});
      if (!onGrid(cell)) warn(path, line.number, "ship placed outside the grid");
    } else if (key == "ENM") {
      std::array<std::string_view, kEnemyFields> field;
      std::size_t start = 0;
      bool complete = true;
      // The first 14 fields each need a comma after them and the last takes the rest of the line,
      // so surplus fields end up behind its number, where readMapInteger ignores them.
      for (int f = 0; f < kEnemyFields - 1; ++f) {
        const std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) {
          complete = false;
          break;
        }
        field[f] = value.substr(start, comma - start);
        start = comma + 1;
      }
      if (!complete) continue;  // a short line takes no slot
      field[kEnemyFields - 1] = value.substr(start);
      // The cap keeps enemies within slots 4..29; applyMap relies on it and does not check again.
      if (data.enemies.size() >= static_cast<std::size_t>(kMaxEnemies)) {
        warn(path, line.number, "more than 26 enemies; this one is left out");
        continue;
      }
      // Field numbers count from 1 here but the array counts from 0: num(3) reads field[2], and
      // the field[1] passed below is the second field.
      auto num = [&](int f) { return readMapInteger(field[f - 1]); };
      // The reference holds for this line's work only, since a later emplace_back may move the
      // elements.
      Unit& u = data.enemies.emplace_back();
      u.reset();
      u.defineUnit(field[1], num(3), num(4), num(5), num(6), num(7), num(8), num(9), num(10),
                   num(11), num(12), 1, 0, num(14), num(15), num(1), num(13));
      if (!hasUnitPicture(u)) warn(path, line.number, "enemy picture outside 0..22");
      if (!onGrid(BattleMap::cellOf(u))) warn(path, line.number, "enemy placed outside the grid");
    }
  }
  return data;
}

// A missing file and an unreadable one both give nullopt; only the second leaves a message.
std::optional<MapFileData> readMapFile(int n, const GameFiles& files) {
  const std::string path = mapPath(n);
  const auto found = files.find(path);
  if (!found) return std::nullopt;  // a missing map is passed over silently
  const auto bytes = readFileBytes(*found, kMaxMapFileBytes);
  if (!bytes) {
    std::fprintf(stderr, "orvane: %s: unreadable or larger than %zu bytes\n", path.c_str(),
                 kMaxMapFileBytes);
    return std::nullopt;
  }
  return parseMapFile(*bytes, path);
}

bool BattleMap::loadMap(int n, const Fleet& fleet, const GameFiles& files) {
  const std::optional<MapFileData> data = readMapFile(n, files);
  if (!data) {
    // Slot 0 still receives the flagship, but with unitCount 0 the loops over slotsInUse do not
    // reach it.
    clearForMap(fleet);  // a map that cannot be read leaves the battle empty
    return false;
  }
  startMap(*data, fleet);
  return true;
}

void BattleMap::startMap(const MapFileData& data, const Fleet& fleet) {
  // Emptying comes first because applyMap fills only the slots the file names; units of the
  // previous battle would otherwise stay in the others.
  clearForMap(fleet);
  applyMap(data, fleet);
  // The drawing comes after the rules: each background named is loaded in turn.
  if (canvas) {
    for (const std::string& background : data.backgroundPaths) canvas->loadBackground(background);
  }
}

void BattleMap::clearForMap(const Fleet& fleet) {
  for (Unit& u : units) u.reset();
  // The flagship has to be copied here, as applyMap gives it a cell but no values.
  units[kFlagshipSlot].copyUnit(fleet.flagship());
  unitCount = 0;
  playerPhase = true;
  turn = 1;
}

void BattleMap::applyMap(const MapFileData& data, const Fleet& fleet) {
  if (data.backgroundFile) setName(backgroundFile, *data.backgroundFile);
  if (data.musicFile) setName(musicFile, *data.musicFile);
  // The test is for presence, not value: WIN=0 in the file does replace the previous rule.
  if (data.winRule) winRule = *data.winRule;
  if (data.winNumber) winNumber = *data.winNumber;
  if (data.loseRule) loseRule = *data.loseRule;
  if (data.loseNumber) loseNumber = *data.loseNumber;
  if (data.winPoints) winPoints = *data.winPoints;
  for (const MapFileData::ShipPlacement& ship : data.ships) {
    Unit& u = units[ship.slot];
    if (ship.slot != kFlagshipSlot) {
      // Escorts come from their ship row with the fleet's current strength.
      u.copyUnit(shipTable()[ship.slot]);
      // The escort arrays start at F1, so slot 3 reads index 2. This follows copyUnit so that the
      // fleet's figures replace those of the ship row.
      u.maxDurability = u.durability = fleet.escortMaxDurability[ship.slot - 1];
      u.weapon.attack = fleet.escortAttack[ship.slot - 1];
    }
    place(u, ship.cell);
  }
  int enemies = 0;
  // Enemies take slots from 4 on in file order: three of them fill 4, 5 and 6, and unitCount
  // becomes 7 even if no escort was placed.
  for (const Unit& enemy : data.enemies) units[kFirstEnemySlot + enemies++].copyUnit(enemy);
  unitCount = kFirstEnemySlot + enemies;
  // Comes last, since it sets the phase state of the units just put in their slots.
  beginPhase(true);
}

}  // namespace orvane
