/*
 * Checks how a save slot's file is summarised and put into words. The tests write bytes into a
 * scratch save folder, then summariseSlot looks the slot up through GameFiles and sorts it into
 * Saved, Empty or Unreadable. slotSummaryWords turns that result into the line to display.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "comfort/slot_summary.h"
#include "data/save_record.h"
#include "platform/game_files.h"
#include "support/scratch_folder.h"

namespace orvane {
namespace {

class SlotSummaryTest : public ::testing::Test {
 protected:
  // The stream creates the file but no folders, so the save folder must already exist.
  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(folder.path() / "save" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> image(std::int32_t score, std::int32_t armour) {
    Fleet fleet;
    fleet.newCampaign();
    // Score and armour are set after newCampaign, which puts both back to their starting values.
    fleet.score = score;
    fleet.armour = armour;
    const SaveRecord record = encodeSaveRecord(fleet);
    return {record.begin(), record.end()};
  }
  testing::ScratchFolder folder{"slot_summary"};
  // Declared after folder, since members are built in that order and this one takes its path.
  GameFiles files{folder.path(), folder.path() / "save"};
};

TEST_F(SlotSummaryTest, ASavedSlotShowsItsTimeScoreAndArmour) {
  write("SAVE1.DAT", image(1234, 56));
  const SlotSummary s = summariseSlot(files, 1);
  ASSERT_EQ(s.kind, SlotSummary::Kind::Saved);
  EXPECT_EQ(s.score, 1234);
  EXPECT_EQ(s.armour, 56);
  // Ten characters of date, a space and five of time. The assert also guards the index below.
  ASSERT_EQ(s.savedAt.size(), 16u) << s.savedAt;  // YYYY-MM-DD HH:MM
  EXPECT_EQ(s.savedAt[4], '-');
  EXPECT_EQ(slotSummaryWords(s), s.savedAt + "  分数 1234  装甲 56");
}

TEST_F(SlotSummaryTest, EmptyShortAndOverlongSlots) {
  std::vector<std::uint8_t> longer = image(7, 8);
  longer.resize(2000, 0xEE);  // bytes past the image are not read by the game
  write("SAVE2.DAT", std::vector<std::uint8_t>(100, 1));
  write("SAVE3.DAT", longer);
  write("SAVE4.DAT", {});
  std::filesystem::create_directories(folder.path() / "save" / "SAVE5.DAT");
  write("SAVE6.DAT", std::vector<std::uint8_t>(100000, 1));

  // Slot 1 was never written, so it is Empty, while the zero-byte file in slot 4 exists and counts
  // as Unreadable.
  const struct {
    int slot;
    SlotSummary::Kind kind;
    const char* words;
  } cases[] = {
      {1, SlotSummary::Kind::Empty, "空"},
      {2, SlotSummary::Kind::Unreadable, "无法读取"},
      {4, SlotSummary::Kind::Unreadable, "无法读取"},
      {5, SlotSummary::Kind::Empty, "空"},  // a folder is no save, as the load takes it
      {6, SlotSummary::Kind::Unreadable, "无法读取"},
  };
  for (const auto& c : cases) {
    const SlotSummary s = summariseSlot(files, c.slot);
    EXPECT_EQ(s.kind, c.kind) << c.slot;
    EXPECT_EQ(slotSummaryWords(s), c.words) << c.slot;
  }
  const SlotSummary s3 = summariseSlot(files, 3);
  EXPECT_EQ(s3.kind, SlotSummary::Kind::Saved);
  EXPECT_EQ(s3.score, 7);
}

TEST_F(SlotSummaryTest, AFileThatCannotBeReadIsUnreadable) {
  // Permission bits do not stop root, so the slot would read as Saved and the check would fail.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  write("SAVE1.DAT", image(1, 1));
  std::filesystem::permissions(folder.path() / "save" / "SAVE1.DAT",
                               std::filesystem::perms::none);
  EXPECT_EQ(summariseSlot(files, 1).kind, SlotSummary::Kind::Unreadable);
}

}  // namespace
}  // namespace orvane
