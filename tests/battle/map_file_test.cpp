/*
 * Checks how a battle's text file becomes the state of a BattleMap. mapFileLines splits the bytes
 * into numbered lines, parseMapFile turns them into plain values, and loadMap applies those to the
 * map, the fleet's ships and the canvas. Values the file does not give stay as the last battle
 * left them, while enemies, turn and phase are reset on each load. Most tests go through the
 * fixture's load, which writes a real file first; those at the end call the parsing functions
 * directly.
 */
#include "battle/map_file.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle/map_canvas.h"
#include "map_fixture.h"
#include "platform/game_paths.h"
#include "recording_canvas.h"

namespace orvane {
namespace {

using testing::MapFileTest;

// The 15 fields are, in order: AI mode, name, durability, armour, move, sight, picture, range,
// accuracy, hit zone, attack, critical zone, score, column and row.
const std::string kEnemyX = "ENM=0,X,100,10,3,5,4,2,20,30,40,5,50,6,7\n";

TEST_F(MapFileTest, FullMapFillsSlotsRulesAndNames) {
  // Different values per escort show that F1 takes the first entry and F3 the third, even though
  // there is no F2 line.
  fleet.escortMaxDurability = {150, 160, 170};
  fleet.escortAttack = {31, 41, 61};
  testing::RecordingCanvas canvas;
  map.canvas = &canvas;
  ASSERT_TRUE(load(
      "BMP=map1.bmp\r\nBGM=battle1.mid\r\nWIN=1\r\nWINNUM=0\r\nLOSE=2\r\nLOSENUM=12\r\n"
      "WINPOINT=800\r\nME=3,20\r\nF1=2,21\r\nF3=4,21\r\n" +
      kEnemyX + "ENM=2,\xB5\xD0\xBB\xFA,80,5,4,6,10,3,25,20,50,3,120,9,9\n"));

  EXPECT_EQ(canvas.calls, std::vector<std::string>{"background BMP\\map1.bmp"});
  EXPECT_EQ(nameText(map.backgroundFile), "map1.bmp");
  EXPECT_EQ(nameText(map.musicFile), "battle1.mid");  // CR of the CR LF dropped
  EXPECT_EQ(map.winRule, 1);
  EXPECT_EQ(map.winNumber, 0);
  EXPECT_EQ(map.loseRule, 2);
  EXPECT_EQ(map.loseNumber, 12);
  EXPECT_EQ(map.winPoints, 800);
  // The four player slots always count, placed or not, so two enemies make 6.
  EXPECT_EQ(map.unitCount, 6);
  EXPECT_TRUE(map.playerPhase);
  EXPECT_EQ(map.turn, 1);

  const Unit& flagship = map.units[0];
  EXPECT_EQ(nameText(flagship.name), "Orvane");
  // The flagship's values come from the fleet; the ME line gives only its cell.
  EXPECT_EQ(flagship.durability, fleet.durability);
  EXPECT_EQ(BattleMap::cellOf(flagship), (Cell{3, 20}));
  EXPECT_EQ(flagship.homeX, 3);
  EXPECT_EQ(flagship.homeY, 20);
  EXPECT_EQ(flagship.actState, 0);

  const Unit& k = map.units[1];
  EXPECT_EQ(k.gone, 0);
  EXPECT_EQ(k.picture, 1);
  EXPECT_EQ(k.maxDurability, 150);
  EXPECT_EQ(k.durability, 150);
  EXPECT_EQ(k.weapon.attack, 31);
  EXPECT_EQ(k.scoreValue, -300);
  EXPECT_EQ(BattleMap::cellOf(k), (Cell{2, 21}));
  EXPECT_EQ(k.actState, 0);
  EXPECT_EQ(map.units[2].gone, 1);  // no F2 line
  EXPECT_EQ(map.units[3].durability, 170);
  EXPECT_EQ(map.units[3].weapon.attack, 61);

  const Unit& x = map.units[4];
  EXPECT_EQ(nameText(x.name), "X");
  EXPECT_EQ(x.aiMode, 0);
  EXPECT_EQ(x.maxDurability, 100);
  EXPECT_EQ(x.durability, 100);
  EXPECT_EQ(x.armour, 10);
  EXPECT_EQ(x.move, 3);
  EXPECT_EQ(x.sight, 5);
  EXPECT_EQ(x.picture, 4);
  EXPECT_EQ(x.weapon.range, 2);
  EXPECT_EQ(x.weapon.accuracy, 20);
  // Accuracy and evasion are both filled from the one field that holds 20.
  EXPECT_EQ(x.evasion, 20);
  EXPECT_EQ(x.weapon.hitZone, 30);
  EXPECT_EQ(x.weapon.attack, 40);
  EXPECT_EQ(x.weapon.criticalZone, 5);
  // The line has no field for ammunition; enemies get 500 regardless. The side is not in the file
  // either.
  EXPECT_EQ(x.weapon.ammo, 500);
  EXPECT_EQ(x.scoreValue, 50);
  EXPECT_EQ(x.side, 1);
  EXPECT_EQ(x.gone, 0);
  EXPECT_EQ(BattleMap::cellOf(x), (Cell{6, 7}));
  EXPECT_EQ(x.homeX, 6);
  EXPECT_EQ(x.homeY, 7);
  // Enemies start as done, because the player has the first phase.
  EXPECT_EQ(x.actState, 2);

  EXPECT_EQ(nameText(map.units[5].name), "\xB5\xD0\xBB\xFA");  // GBK bytes as they stand
  EXPECT_EQ(map.units[5].aiMode, 2);
  EXPECT_EQ(map.units[6].gone, 1);
}

TEST_F(MapFileTest, MalformedLinesHaveNoEffect) {
  // The fleet's own cell is what the flagship falls back to when no ME line is usable.
  fleet.x = 8;
  fleet.y = 9;
  ASSERT_TRUE(load(
      "ENM=0,short,100,10,3,5,4,2,20,30,40,5,50,6\n"  // 14 fields: takes no slot
      "ME=5\n"                                       // no comma: flagship keeps its cell
      "F2=7\n"                                       // no comma: escort not placed
      "win=2\n"                                      // keys are case-sensitive
      "WIN =2\n"                                     // and not trimmed
      "LOSE 1\n"                                     // no '='
      "ENM=0,Y,100,10,3,5,4,2,20,30,40,5,50,6,7,99,extra\n" +
      std::string("WINPOINT=5\0\n", 12) +  // NUL hides the newline: skipped
      "WINNUM=4"));                         // last line without newline: skipped
  // The rejected line leaves no gap: Y takes slot 4, the first enemy slot.
  EXPECT_EQ(map.unitCount, 5);
  EXPECT_EQ(nameText(map.units[4].name), "Y");
  EXPECT_EQ(BattleMap::cellOf(map.units[4]), (Cell{6, 7}));  // 16th field ignored
  EXPECT_EQ(BattleMap::cellOf(map.units[0]), (Cell{8, 9}));
  EXPECT_EQ(map.units[2].gone, 1);
  EXPECT_EQ(map.winRule, 0);
  EXPECT_EQ(map.loseRule, 0);
  EXPECT_EQ(map.winPoints, 0);
  EXPECT_EQ(map.winNumber, 0);
}

TEST_F(MapFileTest, KeysTheFileLacksKeepThePreviousBattlesValues) {
  ASSERT_TRUE(load("WIN=2\nWINNUM=5\nWINPOINT=300\nBMP=a.bmp\nBGM=a.mid\n" + kEnemyX));
  writeMap(2, "LOSE=1\nLOSENUM=0\n" + kEnemyX);
  // Loading into the same map is the point here: a missing key must leave the old value alone, not
  // reset it to 0.
  ASSERT_TRUE(load(2));
  EXPECT_EQ(map.winRule, 2);
  EXPECT_EQ(map.winNumber, 5);
  EXPECT_EQ(map.winPoints, 300);
  EXPECT_EQ(map.loseRule, 1);
  EXPECT_EQ(nameText(map.backgroundFile), "a.bmp");
  EXPECT_EQ(nameText(map.musicFile), "a.mid");
  EXPECT_EQ(map.unitCount, 5);  // enemies are never kept
}

TEST_F(MapFileTest, LaterLinesOverrideEarlierOnes) {
  ASSERT_TRUE(load("WIN=1\nME=1,1\nWIN=2\nME=2,3\n"));
  EXPECT_EQ(map.winRule, 2);
  EXPECT_EQ(BattleMap::cellOf(map.units[0]), (Cell{2, 3}));
}

TEST_F(MapFileTest, MissingFileLeavesOnlyTheFlagship) {
  ASSERT_TRUE(load(kEnemyX));
  map.turn = 7;
  map.playerPhase = false;
  // The map is reset before the file is known to be readable, so a failed load still clears the
  // enemies, turn and phase of the last battle.
  EXPECT_FALSE(load(42));
  EXPECT_EQ(map.unitCount, 0);
  EXPECT_EQ(map.turn, 1);
  EXPECT_TRUE(map.playerPhase);
  EXPECT_EQ(map.units[4].gone, 1);
  EXPECT_EQ(nameText(map.units[0].name), "Orvane");
}

TEST_F(MapFileTest, OversizedFileIsNotReadAsAMap) {
  // The enemy line at the front is valid, so a unit count of 0 shows that the file was turned down
  // as a whole and not cut off at the limit.
  EXPECT_FALSE(load(kEnemyX + std::string(kMaxMapFileBytes, '#')));
  EXPECT_EQ(map.unitCount, 0);
}

TEST_F(MapFileTest, EnemiesBeyondTwentySixAreIgnored) {
  std::string file;
  for (int i = 0; i < 28; ++i) {
    file += "ENM=0,E" + std::to_string(i) + ",100,10,3,5,4,2,20,30,40,5,50,1," +
            std::to_string(i) + "\n";
  }
  ASSERT_TRUE(load(file));
  // Slots 4 to 29 take 26 enemies, so E0 to E25 fit and E26 and E27 are dropped.
  EXPECT_EQ(map.unitCount, 30);
  EXPECT_EQ(nameText(map.units[29].name), "E25");
}

TEST_F(MapFileTest, FileNamesOfFortyBytesOrMoreAreRefused) {
  ASSERT_TRUE(load("BMP=old.bmp\nBGM=old.mid\n"));
  const std::string name39(39, 'b');
  // 39 bytes is the longest name kept. The refused one leaves the earlier name in place, just as a
  // missing key would.
  ASSERT_TRUE(load("BMP=" + std::string(40, 'a') + "\nBGM=" + name39 + "\n"));
  EXPECT_EQ(nameText(map.backgroundFile), "old.bmp");
  EXPECT_EQ(nameText(map.musicFile), name39);
}

// Unlike a file name, an overlong enemy name does not cost the line: the enemy still takes its
// slot, only without a name.
TEST_F(MapFileTest, EnemyNameOfFortyBytesIsLeftEmpty) {
  ASSERT_TRUE(load("ENM=0," + std::string(40, 'n') + ",100,10,3,5,4,2,20,30,40,5,50,6,7\n"));
  EXPECT_EQ(map.unitCount, 5);
  EXPECT_EQ(nameText(map.units[4].name), "");
}

TEST(MapFileLines, ReadsLikeTheGameAlwaysHas) {
  auto lines = [](const std::string& s) {
    std::vector<std::string> out;
    for (const MapLine& l : mapFileLines({reinterpret_cast<const unsigned char*>(s.data()),
                                          s.size()})) {
      out.push_back(std::to_string(l.number) + ":" + l.text);
    }
    return out;
  };
  using V = std::vector<std::string>;
  // A CR is dropped only right before the newline. The empty line keeps its number, and D is lost
  // because no newline ends it.
  EXPECT_EQ(lines("A=1\r\nB=2\rC\n\nD"), (V{"1:A=1", "2:B=2\rC", "3:"}));
  EXPECT_EQ(lines(""), V{});
  // Just one CR goes with the newline; the other stays in the text.
  EXPECT_EQ(lines("\r\r\n"), V{"1:\r"});
  // A line longer than 1023 bytes: its first 1023 bytes are skipped, the rest is a line.
  EXPECT_EQ(lines(std::string(1023, 'x') + "WIN=7\nE=1\n"), (V{"1:WIN=7", "2:E=1"}));
  // 1022 bytes and the newline make exactly 1023, so this line still fits. The skipped piece above
  // does not count as a line either, which is why WIN=7 has number 1.
  EXPECT_EQ(lines(std::string(1022, 'x') + "\n"), V{"1:" + std::string(1022, 'x')});
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is no
// digit. Text without a number gives 0, and values too large for 32 bits stop at the nearest limit
// instead of wrapping.
TEST(MapFileNumbers, ReadLikeAtoi) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"12", 12},   {"  7", 7},  {"\t-3x", -3}, {"+8", 8},        {"5,6", 5},
      {"", 0},      {"abc", 0},  {"- 4", 0},    {"0012", 12},
      {"99999999999", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-99999999999", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(readMapInteger(text), value) << text;
}

// The number is not padded, and the fixture's writeMap has to build the same name.
TEST(MapFilePath, NumbersTheFile) { EXPECT_EQ(mapPath(3), "MAP\\MAP3.DAT"); }

// The file is read into plain values before anything is applied or drawn.
TEST(ParseMapFile, ReadsTheFileIntoPlainValues) {
  const std::string text =
      "BMP=a.bmp\nBMP=" + std::string(40, 'x') + "\nWIN=2\nME=3,4\nF2=5,6\n"
      "ENM=1,Foe,10,2,3,4,7,1,50,10,60,20,8,9,1\nENM=short\n";
  const std::vector<unsigned char> bytes(text.begin(), text.end());
  const MapFileData data = parseMapFile(bytes, "MAP\\MAP1.DAT");
  // Both paths are listed in file order, even the one whose name is too long to keep, while
  // backgroundFile holds the last name that fits.
  EXPECT_EQ(data.backgroundPaths, (std::vector<std::string>{"BMP\\a.bmp", "BMP\\" + std::string(40, 'x')}));
  EXPECT_EQ(data.backgroundFile, std::optional<std::string>{"a.bmp"});  // the long name is not kept
  // An empty optional marks a key the file lacks, which differs from a value of 0 and lets the old
  // value stay.
  EXPECT_FALSE(data.musicFile);
  EXPECT_EQ(data.winRule, std::optional<std::int32_t>{2});
  EXPECT_FALSE(data.loseRule);
  ASSERT_EQ(data.ships.size(), 2u);
  EXPECT_EQ(data.ships[0].slot, 0);
  EXPECT_EQ(data.ships[1].slot, 2);
  EXPECT_EQ(data.ships[1].cell, (Cell{5, 6}));
  ASSERT_EQ(data.enemies.size(), 1u);  // the short line takes no slot
  EXPECT_EQ(nameText(data.enemies[0].name), "Foe");
  EXPECT_EQ(BattleMap::cellOf(data.enemies[0]), (Cell{9, 1}));
}

}  // namespace
}  // namespace orvane
