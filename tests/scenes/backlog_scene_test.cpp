// The backlog in the story: it opens and closes beside the story without changing it.
#include <nlohmann/json.hpp>

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "shell/state_json.h"
#include "data/save_record.h"
#include "story_fixture.h"

namespace orvane::testing {
namespace {

const std::string kAway = "click 700 300\n";
const std::string kChoiceTwo =
    "click " + std::to_string(kChoiceItemX) + " " + std::to_string(choiceItemY(2)) + "\n";

class BacklogStoryTest : public StoryTest {
 protected:
  // A new game, then each step in turn, the game's state after each.
  std::vector<nlohmann::json> statesAfter(const std::vector<std::string>& steps) {
    startNewGame();
    std::vector<nlohmann::json> states;
    for (const std::string& step : steps) {
      play(step);
      states.push_back(stateJson(shell()));
    }
    return states;
  }
  // Whether the shell's picture differs from the game's frame anywhere.
  bool overlaysShown() {
    SDL_Surface* frame = shell().gameFrame();
    SDL_Surface* picture = shell().windowPicture();
    if (frame == nullptr || picture == nullptr || frame == picture) return false;
    for (int y = 0; y < frame->h; ++y) {
      if (std::memcmp(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch,
                      static_cast<const Uint8*>(picture->pixels) + y * picture->pitch,
                      static_cast<std::size_t>(frame->w) * 4) != 0) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(BacklogStoryTest, OpeningAndClosingTheBacklogChangesNoState) {
  const std::vector<std::string> plain = {kAway, kAway, kChoiceTwo, kAway, kAway};
  // The same story with the backlog read in between, closed each way it closes.
  const std::vector<std::string> withBacklog = {
      kAway,
      kAway + "wheel 1\nkey up\nkey up\nkey down\nkey return\n",
      "key pageup\nkey pageup\nwheel -1\nkey pagedown\n" + kChoiceTwo,
      "wheel 1\nwheel -1\n" + kAway,
      "key pageup\nrclick 10 10\nwheel 1\n" + kAway + kAway,
  };
  const std::vector<nlohmann::json> expected = statesAfter(plain);
  const std::vector<nlohmann::json> got = statesAfter(withBacklog);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "after step " << i;
  EXPECT_EQ(message(), "Rep text");  // the story went on into the repair interlude

  // The backlog holds what was shown, the choice with the item taken.
  const auto& entries = shell().game().backlog.entries();
  ASSERT_GE(entries.size(), 5u);
  EXPECT_EQ(entries[0].words, "Text one");
  EXPECT_EQ(entries[1].speaker, "Ann");
  EXPECT_EQ(entries[1].words, "Hello there");
  EXPECT_EQ(entries[2].words, "Which way?");
  EXPECT_EQ(entries[2].choices, (std::vector<std::string>{"Left", "Right"}));
  EXPECT_EQ(entries[2].taken, 2);
  EXPECT_EQ(entries[3].words, "Went right");
  EXPECT_EQ(entries[4].words, "After choice");
  EXPECT_EQ(entries[5].words, "Rep text");  // the interludes add theirs
}

TEST_F(BacklogStoryTest, FastForwardDoesNotPassUnderAnOpenBacklog) {
  startNewGame();
  play("wheel 1\nkeydown ctrl\nwait 200\n");
  EXPECT_TRUE(shell().comfort().backlogOpen());
  EXPECT_EQ(message(), "Text one");
  EXPECT_TRUE(overlaysShown());
  // Closed, the held Ctrl runs on to the choice.
  play("wheel -1\nwait 20\n");
  EXPECT_FALSE(shell().comfort().backlogOpen());
  EXPECT_FALSE(overlaysShown());
  EXPECT_EQ(message(), "Which way?");
}

TEST_F(BacklogStoryTest, TheBacklogOpensInTheStoryOnly) {
  startAtTitle();
  play("wheel 1\nkey pageup\n");
  EXPECT_FALSE(shell().comfort().backlogOpen());
  EXPECT_FALSE(overlaysShown());
  play("click " + std::to_string(kTitleItemX) + " " + std::to_string(titleItemY(1)) + "\n" +
       "key pageup\n");
  EXPECT_TRUE(shell().comfort().backlogOpen());
  EXPECT_TRUE(overlaysShown());
}

TEST_F(BacklogStoryTest, HelpOpensOverTheStoryAndTheGameWaits) {
  startNewGame();
  play("key f1\n" + kAway + "keydown ctrl\nwait 50\n");
  EXPECT_TRUE(shell().comfort().helpOpen());
  EXPECT_EQ(message(), "Text one");
  play("keyup ctrl\nkey f1\n" + kAway);
  EXPECT_FALSE(shell().comfort().helpOpen());
  EXPECT_EQ(message(), "Ann:Hello there");
}

TEST_F(BacklogStoryTest, ClickingASettingInTheHelpChangesIt) {
  startAtTitle();
  play("key f1\n");
  ASSERT_TRUE(shell().comfort().helpOpen());
  const std::vector<Rect> rows = HelpOverlay::rowRects(shell().comfortSettingRows());
  ASSERT_EQ(rows.size(), 4u);  // battle read-out, quit question, battle HUD, defence guard
  const auto clickRow = [&](const Rect& r) {
    play("click " + std::to_string(r.left + 20) + " " + std::to_string(r.top + 5) + "\n");
  };
  clickRow(rows[0]);
  EXPECT_TRUE(shell().comfortOptions.battleReadout);
  EXPECT_FALSE(shell().comfortOptions.confirmQuit);
  clickRow(rows[1]);
  clickRow(rows[0]);
  EXPECT_FALSE(shell().comfortOptions.battleReadout);
  EXPECT_TRUE(shell().comfortOptions.confirmQuit);
  clickRow(rows[2]);
  clickRow(rows[3]);
  EXPECT_TRUE(shell().comfortOptions.battleHud);
  EXPECT_TRUE(shell().comfortOptions.defenceGuard);
  EXPECT_TRUE(shell().inState(GameState::Title));  // the title saw none of the clicks
  // Now Esc asks first.
  play("key f1\nkey escape\n");
  EXPECT_TRUE(shell().comfort().askingToQuit());
  EXPECT_FALSE(shell().runEnded());
}

TEST_F(BacklogStoryTest, HoveringALoadSlotNotesWhatItHoldsInTheCorner) {
  Fleet saved;
  saved.newCampaign();
  const SaveRecord image = encodeSaveRecord(saved);
  std::ofstream(saveDir_ / "SAVE1.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  std::ofstream(saveDir_ / "SAVE2.DAT", std::ios::binary) << "short";
  startAtTitle();
  const std::string title = std::to_string(kTitleItemX) + " ";
  play("click " + title + std::to_string(titleItemY(2)) + "\n");  // "继续游戏": the slots
  for (const int item : {1, 2, 3}) {
    play("move " + title + std::to_string(titleItemY(item)) + "\n");
    EXPECT_TRUE(overlaysShown()) << "slot " << item;  // the time and figures, 无法读取, 空
  }
  play("move " + title + std::to_string(titleItemY(4)) + "\n");  // "返回"
  EXPECT_FALSE(overlaysShown());
  EXPECT_TRUE(shell().inState(GameState::Title));
}

}  // namespace
}  // namespace orvane::testing
