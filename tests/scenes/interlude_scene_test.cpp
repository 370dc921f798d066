#include <cstdint>
#include <fstream>
#include <iterator>

#include "story_fixture.h"

namespace orvane::testing {
namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::int32_t int32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  return static_cast<std::int32_t>(value);
}

class InterludeTest : public StoryTest {
 protected:
  // A new game, on to the repair interlude.
  void reachRepair() {
    startNewGame();
    clickAway(2);
    clickChoice(1);
    clickAway(2);
    ASSERT_TRUE(shell().inState(GameState::Repair));
  }
};

TEST_F(InterludeTest, RepairThenConversationThenTheStoryAfterItsRepairLine) {
  reachRepair();
  EXPECT_EQ(message(), "Rep text");

  // "#SAVE" writes at once; fights, repairs and rolls are passed over.
  clickAway();
  EXPECT_EQ(message(), "Rep second");
  EXPECT_TRUE(shell().inState(GameState::Repair));
  const std::string slot2 = readFile(saveDir_ / "SAVE2.DAT");
  ASSERT_EQ(slot2.size(), 944u);
  EXPECT_EQ(int32At(slot2, 904), kRepairLine + 1);  // the main script's position
  EXPECT_EQ(int32At(slot2, 908), 5);                // the score rep.sin raised

  clickAway();
  EXPECT_TRUE(shell().inState(GameState::Conversation));
  EXPECT_EQ(message(), "Kaiwa text");
  // The interlude's music plays on into the conversation.
  EXPECT_EQ(shell().game().musicPlayer.musicFile(), "MUSIC\\rep.mid");

  clickAway();
  EXPECT_TRUE(shell().inState(GameState::Story));
  EXPECT_EQ(message(), "Back in story");
  EXPECT_EQ(int32At(readFile(saveDir_ / "SAVE3.DAT"), 904), kRepairLine + 1);
  EXPECT_EQ(shell().game().musicPlayer.musicFile(), "MUSIC\\rep.mid");
}

TEST_F(InterludeTest, ChoicesRightClickAndCtrlWorkAsInTheStory) {
  writeScript("rep.sin",
              "One\n"
              "Two\n"
              "#SEL Buy?,2\n"
              "#S Yes,yes\n"
              "#S No,no\n"
              "#LABEL yes\n"
              "#$34=99\n"
              "Bought\n"
              "#LABEL no\n"
              "Done\n");
  reachRepair();
  play("keydown ctrl\nwait 5");
  EXPECT_EQ(message(), "Buy?");
  EXPECT_FALSE(shell().game().ctrlHeld);

  clickAway();
  EXPECT_EQ(message(), "Buy?");
  play("rclick 300 300");
  EXPECT_TRUE(shell().game().panelsHidden);
  clickChoice(1);  // only shows the panels
  EXPECT_EQ(message(), "Buy?");
  clickChoice(1);
  EXPECT_EQ(message(), "Bought");
  EXPECT_EQ(shell().game().fleet.escortAttack[0], 99);
}

TEST_F(InterludeTest, ContinuingASaveReplaysTheInterludesWithTheLoadedFleet) {
  reachRepair();
  clickAway(3);  // saves slot 2 with score 5, then back in the story
  ASSERT_EQ(message(), "Back in story");
  clickAway(2);  // the roll, ended by a click
  clickAway(2);  // to the end and the title
  ASSERT_TRUE(shell().inState(GameState::Title));
  ASSERT_EQ(shell().game().fleet.score, 0);

  play("click 360 " + std::to_string(titleItemY(2)));
  play("click 360 " + std::to_string(titleItemY(2)));
  EXPECT_TRUE(shell().inState(GameState::Repair));
  EXPECT_EQ(shell().game().fleet.score, 5);
  EXPECT_EQ(message(), "Rep text");  // rep.sin again from line 1
  clickAway(3);
  EXPECT_EQ(message(), "Back in story");
}

TEST_F(InterludeTest, SaveThatCannotBeWrittenIsSilent) {
  std::filesystem::remove_all(saveDir_);
  std::ofstream(saveDir_) << "a file where the save folder should be";
  reachRepair();
  clickAway();
  EXPECT_EQ(message(), "Rep second");
  EXPECT_TRUE(shell().inState(GameState::Repair));
}

}  // namespace
}  // namespace orvane::testing
