// Damaged data never crashes or hangs the game, and a save that cannot be written never costs the
// one already on disk. Every case copies the sample data, damages one kind of file and plays the
// same long replay through it: logo, title, a new game (or a continued one), clicks, fast-forward,
// a battle's worth of clicks and right clicks, then the state.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "../support/game_program.h"
#include "../support/scratch_folder.h"

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Bytes = std::vector<unsigned char>;

Bytes readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeText(const fs::path& file, const std::string& text) {
  writeBytes(file, Bytes(text.begin(), text.end()));
}

// The generator's output is fixed by the standard, so every run gets the same bytes.
Bytes randomBytes(std::size_t count, std::uint32_t seed) {
  std::mt19937 generator(seed);
  Bytes bytes(count);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(generator() >> 24);
  return bytes;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Applies `damage` to every file of a folder of the data, with the file's place in the sorted list.
void damageEach(const fs::path& folder, const std::function<void(const fs::path&, std::size_t)>& damage) {
  std::size_t index = 0;
  for (const fs::path& file : filesIn(folder)) damage(file, index++);
}

// Where a script file can be cut so that it ends right after the first byte of a two-byte
// character, at or after `from`. Scripts stored scrambled hold every byte complemented.
std::size_t insideCharacter(const Bytes& file, std::size_t from) {
  const bool scrambled = file.empty() || file[0] != '#';
  bool trailNext = false;
  for (std::size_t i = 1; i < file.size(); ++i) {
    const unsigned char b = scrambled ? static_cast<unsigned char>(file[i] ^ 0xFF) : file[i];
    if (trailNext) {
      trailNext = false;
    } else if (b >= 0x81 && b <= 0xFE) {
      if (i >= from) return i + 1;
      trailNext = true;
    }
  }
  return file.size();
}

void cutScriptsInsideACharacter(const fs::path& data, double fraction) {
  damageEach(data / "SIN", [&](const fs::path& file, std::size_t) {
    Bytes bytes = readBytes(file);
    const std::size_t cut = insideCharacter(bytes, static_cast<std::size_t>(bytes.size() * fraction));
    ASSERT_LT(cut, bytes.size()) << file << " has no two-byte character to cut";
    bytes.resize(cut);
    writeBytes(file, bytes);
  });
}

// Map lines rewritten by `edit`, which gets the key and the value.
void editMaps(const fs::path& data,
              const std::function<std::string(const std::string&, const std::string&)>& edit) {
  damageEach(data / "MAP", [&](const fs::path& file, std::size_t) {
    std::ifstream in(file, std::ios::binary);
    std::string out, line;
    while (std::getline(in, line)) {
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      out += line.substr(0, equals) + "=" + edit(line.substr(0, equals), line.substr(equals + 1)) + "\n";
    }
    in.close();
    writeText(file, out);
  });
}

// Every number of every line replaced by `number`, names and file names kept.
std::string everyNumber(const std::string& key, const std::string& value, const std::string& number) {
  if (key == "BMP" || key == "BGM") return value;
  if (key == "ME" || key[0] == 'F') return number + "," + number;
  if (key != "ENM") return number;
  std::string fields;
  std::size_t start = 0;
  for (int field = 1; field <= 15; ++field) {
    const std::size_t comma = value.find(',', start);
    const std::string text = value.substr(start, comma - start);
    fields += (field == 2 ? text : number) + (field < 15 ? "," : "");
    start = comma + 1;
  }
  return fields;
}

// BMP headers: the size fields of a file header followed by a BITMAPINFOHEADER.
void put32(Bytes& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
}
Bytes bmpHeader(std::int32_t width, std::int32_t height, std::uint16_t bitCount, std::size_t fileSize) {
  Bytes bytes(std::max<std::size_t>(fileSize, 54), 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(bytes, 2, static_cast<std::int32_t>(fileSize));
  put32(bytes, 10, 54);
  put32(bytes, 14, 40);
  put32(bytes, 18, width);
  put32(bytes, 22, height);
  bytes[26] = 1;
  bytes[28] = static_cast<unsigned char>(bitCount);
  bytes.resize(fileSize);
  return bytes;
}

// The line after the story's "#REPAIR": where a save made in the interludes points.
std::int32_t lineAfterRepair(const fs::path& mainScript) {
  const Bytes file = readBytes(mainScript);
  const unsigned char mask = !file.empty() && file[0] == '#' ? 0 : 0xFF;
  std::string text;
  for (std::size_t i = 1; i < file.size(); ++i) text.push_back(static_cast<char>(file[i] ^ mask));
  const std::size_t at = text.find("\n#REPAIR");
  EXPECT_NE(at, std::string::npos) << "the sample story has no #REPAIR";
  return static_cast<std::int32_t>(std::count(text.begin(), text.begin() + at + 1, '\n') + 1);
}

// A save whose every 32-bit field holds `value`, names included, pointing at `position`. The
// flagship is left afloat (its `gone` byte clear), or the battles would end at once.
Bytes saveFilledWith(std::int32_t value, std::int32_t position) {
  Bytes bytes(944);
  for (std::size_t at = 0; at < bytes.size(); at += 4) put32(bytes, at, value);
  put32(bytes, 904, position);
  bytes[196] = 0;
  return bytes;
}

Bytes savedSlot() {
  Bytes bytes(944);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  return bytes;
}

enum class Start { NewGame, ContinueSlot1 };

struct DamageCase {
  const char* name;
  Start start;
  std::function<void(const fs::path& data, const fs::path& saves)> damage;
  // Checks beyond a clean end and a written state; may be empty.
  std::function<void(const json& state, const fs::path& saves)> check = {};
};

// A story script without lines ends at once and the game goes back to the title.
void backAtTitle(const json& state, const fs::path&) { EXPECT_EQ(state["state"], 1); }
// A save that holds too little to point anywhere starts the story from its first line.
void storyFromTheStart(const json& state, const fs::path&) { EXPECT_EQ(state["mapNumber"], 1); }

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string wait(int ms) { return "wait " + std::to_string(ms) + "\n"; }
std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string cell(int column, int row) { return click(40 * column + 20, 40 * row + 20); }
std::string item(int n) { return click(150, 60 + 28 * (n - 1) + 14); }
std::string acknowledge() { return click(300, 500); }
std::string fastForward() { return "keydown ctrl\n" + wait(50) + "keyup ctrl\n"; }

std::string moveShip(int column, int row, int toColumn, int toRow) {
  return cell(column, row) + acknowledge() + cell(toColumn, toRow) + wait(20);
}
// The gauge's three stops, early: where they fall does not matter here.
std::string timedStops() { return acknowledge() + wait(150) + acknowledge() + wait(150) + acknowledge(); }

// With the sample data this plays the opening through both interludes (and the save to slot 1)
// into the first battle, where an escort attacks, the enemy attacks back, and the second turn
// begins; then right clicks, scrolling and more clicks.
std::string replayFor(Start start, const fs::path& stateFile) {
  std::string replay = wait(1000);
  replay += start == Start::NewGame ? click(370, 340) + wait(2000) + acknowledge() : click(370, 370) + click(370, 340);
  for (int choice : {2, 1, 2}) replay += fastForward() + item(choice);
  replay += fastForward() + acknowledge();
  replay += moveShip(8, 4, 10, 7) + item(1) + acknowledge() + cell(12, 9) + item(1) + timedStops() +
            acknowledge();
  replay += moveShip(6, 3, 6, 6) + item(3) + moveShip(4, 4, 4, 8) + item(3) + wait(50);
  for (int i = 0; i < 4; ++i) replay += timedStops() + acknowledge() + wait(50);
  replay += acknowledge() + moveShip(6, 6, 6, 6) + item(1) + item(1) + acknowledge() + cell(3, 8) + item(1) +
            timedStops() + acknowledge();
  replay += "rclick 400 300\n" + wait(30) + "rclick 100 500\n" + acknowledge() + "rclick 700 100\n";
  replay += "wheel -3\nkey down\nkey right\n" + fastForward();
  for (int i = 0; i < 12; ++i) replay += acknowledge() + wait(100) + item(1 + i % 3);
  return replay + "state " + stateFile.string() + "\n";
}

class DamagedData : public ::testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(ORVANE_SAMPLE_DATA) / "SIN" / "main.sin")) << "sample data not built";
    fs::copy(ORVANE_SAMPLE_DATA, root_ / "data", fs::copy_options::recursive);
  }

  ScratchFolder scratch_{"orvane_damaged"};
  const fs::path root_ = scratch_.path();
};

TEST_P(DamagedData, TheGamePlaysOnAndEndsCleanly) {
  const DamageCase& c = GetParam();
  c.damage(root_ / "data", root_ / "save");
  if (HasFatalFailure()) return;

  const int status = runGameReplay(root_ / "replay.txt", replayFor(c.start, root_ / "state.json"),
                                   root_ / "data", root_ / "save", root_ / "stderr.txt");
  std::ifstream errors(root_ / "stderr.txt");
  const std::string messages(std::istreambuf_iterator<char>(errors), {});
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << messages;
  ASSERT_LT(WEXITSTATUS(status), 128) << "killed by signal " << WEXITSTATUS(status) - 128
                                       << " (137: it hung)\n" << messages;
  ASSERT_EQ(WEXITSTATUS(status), 0) << messages;

  const json state = readStateFile(root_ / "state.json");
  ASSERT_TRUE(state.is_object() && state.contains("state")) << state;
  EXPECT_GE(state["state"].get<int>(), 1);
  EXPECT_LE(state["state"].get<int>(), 7);
  if (c.check) c.check(state, root_ / "save");
}

const DamageCase kCases[] = {
    // Without damage the replay reaches the battle and the save to slot 1: the cases below
    // really play through the scripts, maps and pictures they damage.
    {"NoDamage", Start::NewGame, [](const fs::path&, const fs::path&) {},
     [](const json& state, const fs::path& saves) {
       EXPECT_EQ(state["state"], 3);
       EXPECT_GE(state["battle"]["turn"], 2);
       EXPECT_NE(state["attackGauge"]["gaugeStartTime"], 0) << "no attack scene was played";
       EXPECT_EQ(fs::file_size(saves / "SAVE1.DAT"), 944u);
     }},
    // Script files.
    {"ScriptsCutToTheMarker", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       damageEach(data / "SIN", [](const fs::path& f, std::size_t) {
         Bytes bytes = readBytes(f);
         bytes.resize(1);
         writeBytes(f, bytes);
       });
     },
     backAtTitle},
    {"ScriptsCutInsideACharacterEarly", Start::NewGame,
     [](const fs::path& data, const fs::path&) { cutScriptsInsideACharacter(data, 0.3); }},
    {"ScriptsCutInsideACharacterLate", Start::NewGame,
     [](const fs::path& data, const fs::path&) { cutScriptsInsideACharacter(data, 0.8); }},
    {"ScriptsOfRandomBytes", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       damageEach(data / "SIN", [](const fs::path& f, std::size_t i) { writeBytes(f, randomBytes(4000, 100 + i)); });
     }},
    {"InterludesAndRollsOfRandomBytes", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       damageEach(data / "SIN", [](const fs::path& f, std::size_t i) {
         if (f.filename() != "main.sin") writeBytes(f, randomBytes(4000, 200 + i));
       });
     }},
    {"ScriptsEmpty", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       damageEach(data / "SIN", [](const fs::path& f, std::size_t) { writeBytes(f, {}); });
     },
     backAtTitle},
    {"ScriptsAreFolders", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       damageEach(data / "SIN", [](const fs::path& f, std::size_t) {
         fs::remove(f);
         fs::create_directories(f / "inside");
       });
     },
     backAtTitle},
    // A story that loops over music and unknown lines, never showing anything: each event
    // stops after a bounded run, and a held Ctrl no longer runs it again at every tick.
    {"StoryLoopingWithoutAnythingToShow", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       writeText(data / "SIN" / "main.sin", "#\n#LABEL top\n#MUSIC story.mid\n#FOO\n#JMP top\n");
     },
     [](const json& state, const fs::path&) { EXPECT_EQ(state["state"], 2); }},
    // Map files.
    {"MapsOfRandomBytes", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       damageEach(data / "MAP", [](const fs::path& f, std::size_t i) { writeBytes(f, randomBytes(3000, 300 + i)); });
     }},
    {"MapLinesOf100KB", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       editMaps(data, [](const std::string& key, const std::string& value) {
         if (key != "ME" && key != "ENM") return value;
         // Read in pieces of 1023 bytes, the last piece of a long line is a line of its own:
         // here the line as it was.
         return std::string(1023 * 98 - key.size() - 1, key == "ME" ? '7' : ',') + key + "=" + value;
       });
       std::ofstream(data / "MAP" / "MAP1.DAT", std::ios::app) << "WIN=" << std::string(100000, '1');
     }},
    {"MapNumbersBeyond32Bits", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       editMaps(data, [](const std::string& k, const std::string& v) { return everyNumber(k, v, "99999999999"); });
     }},
    {"MapNumbersAtTheMostNegative", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       editMaps(data, [](const std::string& k, const std::string& v) { return everyNumber(k, v, "-2147483648"); });
     }},
    {"MapUnitsFarOffTheGrid", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       int enemy = 0;
       editMaps(data, [&enemy](const std::string& key, const std::string& value) -> std::string {
         if (key == "ME") return "-30000,5000";
         if (key == "F1") return "20,0";
         if (key == "F2") return "0,30";
         if (key != "ENM") return value;
         const char* cells[] = {"1000000,-1000000", "-1,-1", "19,30", "20,29", "2147483647,2147483647"};
         return value.substr(0, value.rfind(',', value.rfind(',') - 1)) + "," + cells[enemy++ % 5];
       });
     }},
    // Pictures.
    {"PicturesOfRandomBytes", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       damageEach(data / "BMP", [](const fs::path& f, std::size_t i) {
         Bytes bytes = randomBytes(5000, 400 + i);
         // Half of them keep a real header in front of the noise.
         if (i % 2 == 0) {
           const Bytes header = readBytes(f);
           std::copy(header.begin(), header.begin() + 54, bytes.begin());
         }
         writeBytes(f, bytes);
       });
     }},
    {"PictureHeadersCutShort", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       damageEach(data / "BMP", [](const fs::path& f, std::size_t i) {
         const std::size_t cuts[] = {1, 13, 14, 17, 30, 53, 54};
         Bytes bytes = readBytes(f);
         bytes.resize(cuts[i % 7]);
         writeBytes(f, bytes);
       });
     }},
    {"PicturesOfAbsurdSizes", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       damageEach(data / "BMP", [](const fs::path& f, std::size_t i) {
         // At one bit a pixel 30000 x 30000 fits the most the game reads of a picture file.
         const Bytes headers[] = {bmpHeader(30000, 30000, 1, 70),     bmpHeader(30000, -30000, 8, 1200),
                                  bmpHeader(-30000, 30000, 24, 100),   bmpHeader(30000, 30000, 24, 200),
                                  bmpHeader(0x7FFFFFFF, 0x7FFFFFFF, 32, 60), bmpHeader(32767, 2, 0, 80),
                                  bmpHeader(11000, 11000, 8, 1100)};
         writeBytes(f, headers[i % 7]);
       });
     }},
    {"PicturesEmpty", Start::NewGame,
     [](const fs::path& data, const fs::path&) {
       damageEach(data / "BMP", [](const fs::path& f, std::size_t) { writeBytes(f, {}); });
     }},
    // Save slots, read by "继续游戏" → slot 1.
    {"SaveOf0Bytes", Start::ContinueSlot1,
     [](const fs::path&, const fs::path& saves) { writeBytes(saves / "SAVE1.DAT", {}); },
     storyFromTheStart},
    {"SaveOf1Byte", Start::ContinueSlot1,
     [](const fs::path&, const fs::path& saves) { writeBytes(saves / "SAVE1.DAT", randomBytes(1, 501)); },
     storyFromTheStart},
    {"SaveOf943Bytes", Start::ContinueSlot1,
     [](const fs::path&, const fs::path& saves) { writeBytes(saves / "SAVE1.DAT", randomBytes(943, 502)); }},
    {"SaveOf944Bytes", Start::ContinueSlot1,
     [](const fs::path&, const fs::path& saves) { writeBytes(saves / "SAVE1.DAT", randomBytes(944, 503)); }},
    {"SaveOf945Bytes", Start::ContinueSlot1,
     [](const fs::path&, const fs::path& saves) { writeBytes(saves / "SAVE1.DAT", randomBytes(945, 504)); }},
    {"SaveOf100000Bytes", Start::ContinueSlot1,
     [](const fs::path&, const fs::path& saves) { writeBytes(saves / "SAVE1.DAT", randomBytes(100000, 505)); }},
    // Random figures that the story does reach: the saved position is the one after "#REPAIR",
    // so the random fleet goes through both interludes and into the battle.
    {"SaveOfRandomFiguresAtTheRepair", Start::ContinueSlot1,
     [](const fs::path& data, const fs::path& saves) {
       Bytes bytes = randomBytes(944, 506);
       put32(bytes, 904, lineAfterRepair(data / "SIN" / "main.sin"));
       bytes[196] = 0;
       writeBytes(saves / "SAVE1.DAT", bytes);
     }},
    {"SaveOfLargestFiguresAtTheRepair", Start::ContinueSlot1,
     [](const fs::path& data, const fs::path& saves) {
       writeBytes(saves / "SAVE1.DAT", saveFilledWith(0x7FFFFFFF, lineAfterRepair(data / "SIN" / "main.sin")));
     }},
    {"SaveOfMostNegativeFiguresAtTheRepair", Start::ContinueSlot1,
     [](const fs::path& data, const fs::path& saves) {
       writeBytes(saves / "SAVE1.DAT", saveFilledWith(-0x7FFFFFFF - 1, lineAfterRepair(data / "SIN" / "main.sin")));
     }},
    // Saves that cannot be written: "#SAVE 1" in the conversation fails and the old save stays.
    {"SaveBesideAFolderInTheWay", Start::NewGame,
     [](const fs::path&, const fs::path& saves) {
       writeBytes(saves / "SAVE1.DAT", savedSlot());
       fs::create_directories(saves / "SAVE1.DAT.tmp" / "inside");
     },
     [](const json& state, const fs::path& saves) {
       EXPECT_EQ(state["mapNumber"], 1) << "the story went past the save into the battle";
       EXPECT_EQ(readBytes(saves / "SAVE1.DAT"), savedSlot());
     }},
    {"SaveSlotIsAFolder", Start::NewGame,
     [](const fs::path&, const fs::path& saves) {
       fs::create_directories(saves / "SAVE1.DAT");
       writeBytes(saves / "SAVE1.DAT" / "kept", savedSlot());
     },
     [](const json& state, const fs::path& saves) {
       EXPECT_EQ(state["mapNumber"], 1) << "the story went past the save into the battle";
       EXPECT_TRUE(fs::is_directory(saves / "SAVE1.DAT"));
       EXPECT_EQ(readBytes(saves / "SAVE1.DAT" / "kept"), savedSlot());
     }},
};

// A file where the save folder should be: the program says so once, naming it, and ends before
// anything could be lost; the file stays as it was.
TEST(SaveFolder, AFileInItsPlaceIsNamedAndLeftAlone) {
  const fs::path root = fs::path(::testing::TempDir()) / ("orvane_save_file_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  writeBytes(root / "SAVE", savedSlot());
  const int status = runGameReplay(root / "replay.txt", replayFor(Start::NewGame, root / "state.json"),
                                   ORVANE_SAMPLE_DATA, root / "SAVE", root / "stderr.txt");
  std::ifstream errors(root / "stderr.txt");
  const std::string messages(std::istreambuf_iterator<char>(errors), {});
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
  EXPECT_NE(messages.find((root / "SAVE").string()), std::string::npos) << messages;
  EXPECT_EQ(readBytes(root / "SAVE"), savedSlot());
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(OneKindOfDamage, DamagedData, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace orvane::testing
