/*
 * Runs saving and loading through numbered slot files on disk. The fixture plays the game's part:
 * it hands the main script's position to saveToSlot and puts the position that loadFromSlot
 * returns back into the script. A successful load goes one line back from the stored position,
 * while a missing file returns nothing and leaves fleet and script alone. Fleets are compared by
 * their encoded records.
 */
#include "data/save_slots.h"

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "data/save_record.h"
#include "script/script.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, so a test should check the size before
// indexing into the result.
std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The folder must exist already, since ofstream does not create one.
void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::int32_t i32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t raw = 0;
  for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return static_cast<std::int32_t>(raw);
}

class SaveSlots : public ::testing::Test {
 protected:
  // The folder is named after the running test, so different tests do not share files. Removing it
  // first clears what an interrupted run left behind.
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("orvane_saves_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    // The save folder does not exist yet, as on a fresh installation.
    files_ = GameFiles(root_ / "data", root_ / "home" / "save");
    std::string image = "#";
    for (int i = 0; i < 100; ++i) image += "line " + std::to_string(i) + "\n";
    mainScript_.loadImage(image, "main.sin");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Spells out the expected name, such as SAVE2.DAT for slot 2, instead of asking files_ for it,
  // so a save under another name shows.
  fs::path slotFile(int n) const { return root_ / "home" / "save" / ("SAVE" + std::to_string(n) + ".DAT"); }

  // The game's save and load: the main script's position goes in, and comes back out.
  bool save(int n) { return saveToSlot(fleet_, files_, n, mainScript_.position()); }
  bool load(int n) {
    const std::optional<std::int32_t> position = loadFromSlot(fleet_, files_, n);
    // Without a returned position the script is not touched and stays on its line.
    if (position) mainScript_.setPosition(*position);
    return position.has_value();
  }

  fs::path root_;
  GameFiles files_;
  Script mainScript_;
  Fleet fleet_;
};

TEST_F(SaveSlots, SaveThenLoadRestoresTheFleetOneLineBack) {
  ASSERT_GT(mainScript_.lineCount(), 80);
  fleet_.armour = 61;
  fleet_.weapons[0].attack = 130;
  fleet_.storyVars[6] = 4;
  fleet_.score = 900;
  fleet_.lastBattleLost = 1;
  fleet_.escortMaxDurability[2] = 95;
  mainScript_.setPosition(57);

  ASSERT_TRUE(save(2));
  EXPECT_EQ(fleet_.scriptPosition, 57);
  const std::vector<std::uint8_t> bytes = fileBytes(slotFile(2));
  ASSERT_EQ(bytes.size(), 944u);
  EXPECT_EQ(i32At(bytes, 0), 0);
  EXPECT_EQ(i32At(bytes, 900), 0);
  EXPECT_EQ(i32At(bytes, 904), 57);
  // Copied after the save, because saving has already set scriptPosition to 57 in the fleet
  // itself.
  const Fleet saved = fleet_;

  // Fleet and script are both moved away from the saved state, so the changed values can come back
  // from the file alone.
  fleet_.newCampaign();
  mainScript_.setPosition(80);
  ASSERT_TRUE(load(2));
  EXPECT_EQ(mainScript_.position(), 56);
  EXPECT_EQ(fleet_.scriptPosition, 56);
  Fleet expected = saved;
  expected.scriptPosition = 56;
  EXPECT_EQ(encodeSaveRecord(fleet_), encodeSaveRecord(expected));
  EXPECT_EQ(fleet_.weapons[2].ammo, 3);
}

TEST_F(SaveSlots, StoredPositionZeroLoadsAsLineZero) {
  mainScript_.setPosition(0);
  ASSERT_TRUE(save(1));
  mainScript_.setPosition(30);
  ASSERT_TRUE(load(1));
  EXPECT_EQ(mainScript_.position(), 0);
  EXPECT_EQ(fleet_.scriptPosition, -1);
}

TEST_F(SaveSlots, MissingSlotLeavesEverythingAsItWas) {
  mainScript_.setPosition(10);
  // Saving slot 3 creates the folder, so the load below fails for want of slot 1's file and not of
  // the folder.
  ASSERT_TRUE(save(3));
  fleet_.score = 77;
  mainScript_.setPosition(12);
  const Fleet before = fleet_;
  EXPECT_FALSE(load(1));
  EXPECT_EQ(encodeSaveRecord(fleet_), encodeSaveRecord(before));
  EXPECT_EQ(mainScript_.position(), 12);
}

TEST_F(SaveSlots, FilesOfAnyLengthLoadTheirFirst944Bytes) {
  Fleet other;
  other.score = 4321;
  other.escortAttack = {1, 2, 3};
  other.armour = 70;
  const SaveRecord image = encodeSaveRecord(other);
  fs::create_directories(slotFile(1).parent_path());

  // Short: up to armour (offset 52) only; the rest keeps the new campaign's values.
  fleet_.score = 5;
  writeBytes(slotFile(1), std::vector<std::uint8_t>(image.begin(), image.begin() + 56));
  ASSERT_TRUE(load(1));
  EXPECT_EQ(fleet_.armour, 70);
  EXPECT_EQ(fleet_.score, 0);
  EXPECT_EQ(fleet_.escortAttack, (std::array<std::int32_t, 3>{30, 40, 60}));
  EXPECT_EQ(mainScript_.position(), 0);

  // Long: whatever follows the record is ignored.
  std::vector<std::uint8_t> longFile(image.begin(), image.end());
  longFile.resize(5000, 0xAB);
  writeBytes(slotFile(1), longFile);
  ASSERT_TRUE(load(1));
  EXPECT_EQ(fleet_.score, 4321);
  EXPECT_EQ(fleet_.escortAttack, (std::array<std::int32_t, 3>{1, 2, 3}));
}

TEST_F(SaveSlots, FailedSaveKeepsTheOldSaveAndTheFleet) {
  mainScript_.setPosition(20);
  fleet_.score = 111;
  ASSERT_TRUE(save(1));
  const std::vector<std::uint8_t> oldSave = fileBytes(slotFile(1));

  // Something in the way of the new file, as a full disk or a crash would leave it.
  fs::create_directories(fs::path(slotFile(1)) += ".tmp");
  // The folder SAVE1.DAT.tmp now stands where the save wants to write its new file. SAVE1.DAT must
  // still be untouched when that step fails.
  fleet_.score = 222;
  mainScript_.setPosition(40);
  EXPECT_FALSE(save(1));
  EXPECT_EQ(fileBytes(slotFile(1)), oldSave);
  // A failed save must not move scriptPosition to 40; it goes on matching the old file, which
  // holds 20.
  EXPECT_EQ(fleet_.scriptPosition, 20);

  ASSERT_TRUE(load(1));
  EXPECT_EQ(fleet_.score, 111);
}

TEST_F(SaveSlots, SaveFailsWhenTheSaveFolderCannotBeMade) {
  fs::create_directories(root_ / "home");
  writeBytes(root_ / "home" / "save", {1, 2, 3});  // a file where the folder should be
  mainScript_.setPosition(9);
  EXPECT_FALSE(save(1));
  EXPECT_EQ(fleet_.scriptPosition, 0);
  EXPECT_EQ(fileBytes(root_ / "home" / "save"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(SaveSlots, ThePositionGivenIsStoredAsItIs) {
  ASSERT_TRUE(saveToSlot(fleet_, files_, 4, 33));
  // Cleared so that the 32 below has to come from the file, one back from the 33 passed in.
  fleet_.scriptPosition = 0;
  EXPECT_EQ(loadFromSlot(fleet_, files_, 4), std::optional<std::int32_t>{32});
  EXPECT_EQ(fleet_.scriptPosition, 32);
}

TEST_F(SaveSlots, ExistingSlotFileOfAnotherCaseIsReplaced) {
  fs::create_directories(slotFile(1).parent_path());
  const fs::path lower = slotFile(1).parent_path() / "save1.dat";
  writeBytes(lower, std::vector<std::uint8_t>(944, 0));
  fleet_.score = 5150;
  ASSERT_TRUE(save(1));
  // Counts the folder's entries. Where the file system tells upper and lower case apart, a
  // separate SAVE1.DAT would make this 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(lower.parent_path()), fs::directory_iterator()), 1);
  EXPECT_EQ(i32At(fileBytes(lower), 908), 5150);
}

}  // namespace
}  // namespace orvane
