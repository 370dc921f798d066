// save show and save set: the slot as JSON and back, changes written in place of exactly the
// bytes of their fields, and values a field cannot hold refused with the file untouched.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/scratch_folder.h"
#include "data/fleet.h"
#include "data/save_record.h"
#include "platform/gbk.h"
#include "save_fields.h"
#include "tool_commands.h"

namespace orvane::tool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A slot as the game writes it, from a fleet with telling values, with bytes in the places the
// game ignores (offset 0 and the padding after `gone`), which save set must keep.
std::string gameSlot() {
  Fleet fleet;
  setName(fleet.name, utf8ToGbk("旗舰Orvane号"));
  fleet.armour = 31;
  fleet.weapons[2].attack = 222;
  fleet.storyVars[3] = -4;
  fleet.score = 9000;
  fleet.scriptPosition = 57;
  SaveRecord record = encodeSaveRecord(fleet);
  record[0] = 0xAB;
  record[198] = 0xCD;
  return std::string(record.begin(), record.end());
}

struct Slot {
  explicit Slot(const std::string& bytes) : scratch("save_cmd") {
    path = scratch.path() / "SAVE1.DAT";
    std::ofstream(path, std::ios::binary) << bytes;
  }
  json show() const {
    std::ostringstream out, err;
    EXPECT_EQ(runSaveShow({path.string(), {}}, out, err), 0) << err.str();
    return json::parse(out.str(), nullptr, false);
  }
  int set(std::vector<std::string> assignments, std::string* message = nullptr) const {
    std::ostringstream err;
    const int status = runSaveSet({path.string(), std::move(assignments)}, err);
    if (message) *message = err.str();
    return status;
  }
  testing::ScratchFolder scratch;
  fs::path path;
};

TEST(SaveCommands, ShowGivesTheFleetTheWeaponsTheStoryAndThePosition) {
  Slot slot(gameSlot());
  const json doc = slot.show();
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc["flagship"]["name"], "旗舰Orvane号");
  EXPECT_EQ(doc["flagship"]["armour"], 31);
  EXPECT_TRUE(doc["flagship"]["weapon"].is_object());
  ASSERT_EQ(doc["weapons"].size(), 6u);
  EXPECT_EQ(doc["weapons"][2]["attack"], 222);
  EXPECT_TRUE(doc["weapons"][2]["name"].is_string());
  ASSERT_EQ(doc["storyVars"].size(), 8u);
  EXPECT_EQ(doc["storyVars"][3], -4);
  EXPECT_EQ(doc["score"], 9000);
  EXPECT_EQ(doc["scriptPosition"], 57);
  EXPECT_EQ(doc["escortAttack"].size(), 3u);
}

TEST(SaveCommands, SetChangesOnlyItsFieldsAndShowReadsThemBack) {
  const std::string original = gameSlot();
  Slot slot(original);
  ASSERT_EQ(slot.set({"score=123456", "storyVars[3]=-2147483648", "weapons[2].attack=5", "flagship.name=新旗舰",
                      "scriptPosition=60", "flagship.gone=1"}),
            0);
  const json doc = slot.show();
  EXPECT_EQ(doc["score"], 123456);
  EXPECT_EQ(doc["storyVars"][3], -2147483648LL);
  EXPECT_EQ(doc["weapons"][2]["attack"], 5);
  EXPECT_EQ(doc["flagship"]["name"], "新旗舰");
  EXPECT_EQ(doc["scriptPosition"], 60);
  EXPECT_EQ(doc["flagship"]["gone"], 1);

  // The game reads the same, and the bytes it ignores are those of the original file.
  const std::string now = read(slot.path);
  ASSERT_EQ(now.size(), saveRecordSize);
  Fleet loaded;
  decodeSaveRecord(std::span(reinterpret_cast<const std::uint8_t*>(now.data()), now.size()), loaded);
  EXPECT_EQ(loaded.score, 123456);
  EXPECT_EQ(loaded.weapons[2].attack, 5);
  EXPECT_EQ(loaded.scriptPosition, 60);
  EXPECT_EQ(static_cast<unsigned char>(now[0]), 0xAB);
  EXPECT_EQ(static_cast<unsigned char>(now[198]), 0xCD);

  // Every field shown can be set back to what it shows: the file is then byte for byte the same.
  Slot again(original);
  const json shown = again.show();
  std::vector<std::string> all;
  for (const SaveField& field : saveFields()) {
    std::string p = field.path;
    for (char& c : p) c = (c == '.' || c == '[') ? '/' : c;
    std::erase(p, ']');
    const json& value = shown.at(json::json_pointer("/" + p));
    all.push_back(field.path + "=" + (value.is_string() ? value.get<std::string>() : value.dump()));
  }
  ASSERT_GT(all.size(), 100u);
  ASSERT_EQ(again.set(all), 0);
  EXPECT_EQ(read(again.path), original);
}

TEST(SaveCommands, SetRefusesWhatAFieldCannotHoldAndWritesNothing) {
  const std::string original = gameSlot();
  Slot slot(original);
  const std::pair<const char*, const char*> refusals[] = {
      {"score=2147483648", "score"},
      {"score=12abc", "score"},
      {"score=", "score"},
      {"flagship.gone=256", "gone"},
      {"flagship.name=一二三四五六七八九十一二三四五六七八九十", "39 bytes"},
      {"flagship.name=\xF0\x9F\x9A\x80", "GBK"},
      {"weapons[6].attack=1", "no field"},
      {"nonsense=1", "no field"},
      {"score", "FIELD=VALUE"},
  };
  for (const auto& [assignment, why] : refusals) {
    std::string message;
    // A good change before the bad one must not be written either.
    EXPECT_NE(slot.set({"storyVars[0]=1", assignment}, &message), 0) << assignment;
    EXPECT_NE(message.find(why), std::string::npos) << message;
    EXPECT_NE(message.find("SAVE1.DAT"), std::string::npos) << message;
    EXPECT_EQ(read(slot.path), original) << assignment;
  }
}

TEST(SaveCommands, RefuseFilesThatAreNoSlot) {
  for (std::size_t size : {std::size_t{0}, saveRecordSize - 1, saveRecordSize + 1}) {
    Slot slot(std::string(size, '\x01'));
    std::ostringstream out, err;
    EXPECT_EQ(runSaveShow({slot.path.string(), {}}, out, err), 1) << size;
    EXPECT_NE(err.str().find("SAVE1.DAT"), std::string::npos) << err.str();
    EXPECT_EQ(runSaveSet({slot.path.string(), {"score=1"}}, err), 1) << size;
    EXPECT_EQ(read(slot.path), std::string(size, '\x01'));
  }
  Slot folder(gameSlot());
  std::ostringstream out, err;
  EXPECT_EQ(runSaveShow({folder.scratch.path().string(), {}}, out, err), 1);
  EXPECT_NE(err.str().find("folder"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace orvane::tool
