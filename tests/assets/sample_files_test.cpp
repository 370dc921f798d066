// The generated sample data: every file it names exists, the scripts and maps convert back to
// their UTF-8 sources, and together they use the whole script language and every map key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "data/text_tables.h"
#include "platform/gbk.h"
#include "sample_data.h"

namespace orvane::testing {
namespace {

bool isScrambledByBuild(const std::string& name) {
  auto list = scrambledScriptNames();
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(SampleFiles, EveryFileTheGameOrTheDataNamesExists) {
  GameFiles files = sampleGameFiles();
  // Fixed paths start the list; the unit pictures and whatever the scripts and maps name are added
  // to it before the one check at the end.
  std::vector<NamedFile> named = {
      {"BMP\\LOGO.BMP", "logo"},       {"BMP\\TITLE.BMP", "title"},       {"BMP\\FLM.BMP", "panels"},
      {"BMP\\UNIT.BMP", "battle"},     {"MUSIC\\open.mid", "title"},      {"MUSIC\\fight.mid", "attack scene"},
      {"MUSIC\\bakuha1.wav", "attack scene"}, {"SIN\\main.sin", "start-up"}, {"SIN\\rep.sin", "start-up"},
      {"SIN\\kaiwa.sin", "start-up"},
  };
  for (std::string_view picture : unitPictureFiles) named.push_back({"BMP\\" + std::string(picture), "unit pictures"});
  for (const std::string& script : sampleScriptNames()) {
    auto more = filesNamedByScript(script);
    named.insert(named.end(), more.begin(), more.end());
  }
  for (const std::string& map : sampleMapNames()) {
    auto more = filesNamedByMap(map);
    // One BMP and one BGM line make two. A map that cannot be read gives none, so it fails here
    // too.
    EXPECT_EQ(more.size(), 2u) << map << " names a background and music";
    named.insert(named.end(), more.begin(), more.end());
  }
  // Scripts that cannot be read add nothing and raise no error, so this floor catches a list that
  // came out nearly empty.
  EXPECT_GT(named.size(), 50u);
  for (const NamedFile& f : named) EXPECT_TRUE(files.find(f.gamePath)) << f.gamePath << " named by " << f.namedBy;
}

TEST(SampleFiles, ScriptsAreValidGbkAndRoundTripToTheirSources) {
  // Without a scrambled script in the build, the unscrambling in readStoredScript would go
  // untested.
  ASSERT_FALSE(scrambledScriptNames().empty());
  for (const std::string& name : sampleScriptNames()) {
    SCOPED_TRACE(name);
    StoredScript stored = readStoredScript(name);
    ASSERT_TRUE(stored.found);
    EXPECT_EQ(stored.marker != '#', isScrambledByBuild(name));
    std::string utf8 = gbkToUtf8(stored.text);
    EXPECT_EQ(utf8ToGbk(utf8), stored.text) << "every byte is part of a valid GBK character";
    // The stored text leaves out the marker byte, so the source has to hold the script without it.
    EXPECT_EQ(utf8, readSource("sin/" + name + ".txt"));
    // ASCII bytes have the high bit clear, so one byte with it set shows that the text holds a GBK
    // character.
    EXPECT_TRUE(std::any_of(stored.text.begin(), stored.text.end(), [](char c) { return c & 0x80; }))
        << "the story is Chinese";
  }
}

TEST(SampleFiles, MapsAreValidGbkRoundTripAndEndWithALineEnd) {
  for (const std::string& name : sampleMapNames()) {
    SCOPED_TRACE(name);
    auto bytes = sampleGameFiles().readAll("MAP\\" + name, 1 << 20);
    // Has to stop the test, since back() on an empty string is undefined.
    ASSERT_TRUE(bytes && !bytes->empty());
    std::string gbk(bytes->begin(), bytes->end());
    EXPECT_EQ(gbk.back(), '\n') << "the game skips a last line without a line end";
    std::string utf8 = gbkToUtf8(gbk);
    EXPECT_EQ(utf8ToGbk(utf8), gbk);
    std::string source = readSource("map/" + name);
    // The stored map must end with a line end, so a source without one gets it before the
    // comparison. An empty source stays empty and fails.
    if (!source.empty() && source.back() != '\n') source += '\n';
    EXPECT_EQ(utf8, source);
  }
}

// Unlike splitList, this keeps empty fields so that later ones hold their index: "1,,3" gives
// three. An empty field after a last comma is lost, so "1,2," gives two.
std::vector<std::string> fields(const std::string& value) {
  std::vector<std::string> out;
  std::stringstream in(value);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(item);
  return out;
}

// Keys, modes and rules gather over all maps and are compared after the loop, so no single map has
// to use them all. The other containers start fresh for each map.
TEST(SampleFiles, MapsAreSoundAndTogetherUseEveryKeyModeAndRule) {
  std::set<std::string> keys;
  std::set<int> modes;
  std::set<std::string> rules;
  for (const std::string& name : sampleMapNames()) {
    SCOPED_TRACE(name);
    auto bytes = sampleGameFiles().readAll("MAP\\" + name, 1 << 20);
    ASSERT_TRUE(bytes);
    std::map<std::string, std::string> values;
    std::set<std::pair<int, int>> cells;
    std::set<int> playerSlots;
    int enemies = 0;
    // Ships and enemies share one set of cells, so an enemy on a ship's cell fails as well. The
    // last valid cell is (19, 29).
    auto place = [&](int x, int y, const std::string& what) {
      EXPECT_TRUE(x >= 0 && x < 20 && y >= 0 && y < 30) << what << " off the grid";
      EXPECT_TRUE(cells.insert({x, y}).second) << what << " shares a cell";
    };
    for (const std::string& line : splitLines(std::string(bytes->begin(), bytes->end()))) {
      // The line end that closes the file leaves an empty last piece.
      if (line.empty()) continue;
      std::size_t eq = line.find('=');
      ASSERT_NE(eq, std::string::npos) << line;
      std::string key = line.substr(0, eq), value = line.substr(eq + 1);
      keys.insert(key);
      // A repeated key keeps its last value. That is harmless for ENM, whose lines are checked one
      // by one as they come.
      values[key] = value;
      std::vector<std::string> f = fields(value);
      if (key == "ME" || key == "F1" || key == "F2" || key == "F3") {
        ASSERT_EQ(f.size(), 2u) << line;
        place(std::atoi(f[0].c_str()), std::atoi(f[1].c_str()), key);
        // Slot numbers as LOSENUM uses them: ME is 0, and the digit of "F2" gives 2.
        playerSlots.insert(key == "ME" ? 0 : key[1] - '0');
      } else if (key == "ENM") {
        // Stops the test before the fixed indexes below, up to f[14], could run past the end.
        ASSERT_EQ(f.size(), 15u) << line;
        ++enemies;
        modes.insert(std::atoi(f[0].c_str()));
        // Counted in GBK bytes, not characters: 39 bytes hold at most 19 two-byte characters.
        EXPECT_LE(f[1].size(), 39u);
        int picture = std::atoi(f[6].c_str());
        // Matches the 23 rows of UNIT.BMP, numbered 0 to 22.
        EXPECT_TRUE(picture >= 0 && picture <= 22) << line;
        place(std::atoi(f[13].c_str()), std::atoi(f[14].c_str()), "enemy " + std::to_string(enemies));
      }
    }
    EXPECT_TRUE(playerSlots.count(0)) << "the flagship is placed";
    EXPECT_GE(enemies, 1);
    EXPECT_LE(enemies, 26);
    // A missing key reads as an empty string and so as 0, which selects none of the rule checks
    // below.
    int win = std::atoi(values["WIN"].c_str()), winNum = std::atoi(values["WINNUM"].c_str());
    int lose = std::atoi(values["LOSE"].c_str()), loseNum = std::atoi(values["LOSENUM"].c_str());
    rules.insert("WIN" + std::to_string(win));
    rules.insert("LOSE" + std::to_string(lose));
    if (win == 1) {
      // Enemies count from 0 in file order, so a map with three takes 0, 1 or 2.
      EXPECT_TRUE(winNum >= 0 && winNum < enemies) << "WINNUM names an enemy of the map";
    }
    if (lose == 1) {
      EXPECT_TRUE(playerSlots.count(loseNum)) << "LOSENUM names a placed ship";
    }
    if (win == 2) {
      EXPECT_GT(winNum, 0) << "a turn count";
    }
    if (lose == 2) {
      EXPECT_GT(loseNum, 0) << "a turn count";
    }
  }
  // Compared as whole sets, so an unknown or misspelt key fails just as an unused one does.
  EXPECT_EQ(keys, (std::set<std::string>{"BMP", "BGM", "WIN", "WINNUM", "LOSE", "LOSENUM", "WINPOINT", "ME", "F1",
                                         "F2", "F3", "ENM"}));
  EXPECT_EQ(modes, (std::set<int>{0, 1, 2}));
  // Only these four rules are required; others may occur as well.
  for (const char* rule : {"WIN1", "WIN2", "LOSE1", "LOSE2"}) EXPECT_TRUE(rules.count(rule)) << rule;
}

TEST(SampleFiles, StoryAndInterludesAndARollUseEveryScriptCommand) {
  std::vector<std::string> scripts = {"main", "rep", "kaiwa"};
  // Cuts the folder and the ending off: "SIN\op.sin" has 10 characters, so 2 are taken from index
  // 4, giving "op".
  for (const NamedFile& f : filesNamedByScript("main"))
    if (beginsWith(f.gamePath, "SIN\\")) scripts.push_back(f.gamePath.substr(4, f.gamePath.size() - 8));
  ASSERT_GT(scripts.size(), 3u) << "main.sin plays a roll";

  std::set<std::string> used;
  // "#S " keeps its blank so that "#SEL", "#SAVE" or "#SOUND" cannot pass for it.
  const std::vector<std::string> commands = {"#JMP", "#SEL", "#S ", "#ROLL", "#WAIT", "#SPEED", "#PICTURE",
                                             "#LAY", "#FIGHT", "#REPAIR", "#SAVE", "#MUSIC", "#SOUND", "#END",
                                             "#LABEL", "##", "#$", "#IF"};
  for (const std::string& name : scripts) {
    std::vector<std::string> lines = splitLines(readStoredScript(name).text);
    for (const std::string& line : lines) {
      for (const std::string& c : commands)
        if (beginsWith(line, c)) used.insert(c);
      if (beginsWith(line, "@")) used.insert("macro definition");
      if (beginsWith(line, "'")) used.insert("speech");
      if (!line.empty() && line[0] != '#' && line[0] != '@' && line[0] != '\'') used.insert("text");
      // A line that starts with '@' defines a macro, so its '@' is not taken as a reference. On
      // other lines only the first reference is looked at.
      std::size_t at = beginsWith(line, "@") ? std::string::npos : line.find('@');
      if (at != std::string::npos) {
        // Takes what stands between two '@'. In "Hi @3@" they are at 3 and 5, so one character is
        // read, "3", which counts as a variable; a name gives 0 from atoi and counts as a macro.
        std::string inText = line.substr(at + 1, line.find('@', at + 1) - at - 1);
        used.insert(std::atoi(inText.c_str()) > 0 ? "variable in text" : "macro in text");
      }
    }
  }
  std::vector<std::string> expected = commands;
  for (const char* more : {"macro definition", "speech", "text", "variable in text", "macro in text"})
    expected.push_back(more);
  for (const std::string& e : expected) EXPECT_TRUE(used.count(e)) << e;
}

}  // namespace
}  // namespace orvane::testing
