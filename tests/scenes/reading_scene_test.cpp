// Reading comforts in the story: read marks kept between runs, Tab's skip up to what was not
// read, Ctrl's skip with and without that rule, and auto-advance on the game's clock.
#include <SDL.h>

#include <cstring>
#include <fstream>

#include "story_fixture.h"

namespace orvane::testing {
namespace {

class ReadingTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    readMarksFile_ = root_ / "state" / "read" / "test.marks";
  }
  // A run that ends once the game is left: its read marks are written then.
  void endRun() {
    rig_->shell.shutdown();
    rig_.reset();
  }
  // The first run: the opening lines, the choice, and "Went left"; not "After choice".
  void firstRunReadsUpToTheLeftBranch() {
    startNewGame();
    clickAway(2);
    clickChoice(1);
    ASSERT_EQ(message(), "Went left");
    endRun();
  }
  bool menuOffered() { return shell().game().choiceMenu.count > 0; }
};

TEST_F(ReadingTest, TabSkipsWhatAnEarlierRunReadAndStopsAtTheFirstLineItDidNot) {
  firstRunReadsUpToTheLeftBranch();
  startNewGame();
  EXPECT_EQ(message(), "Text one");
  play("key tab\nwait 20");
  // Every choice stops it, read or not, and it turns itself off.
  EXPECT_TRUE(menuOffered());
  EXPECT_FALSE(shell().game().skipRead);
  clickChoice(1);
  play("key tab\nwait 20");
  EXPECT_EQ(message(), "After choice");  // the first line the first run never showed
  EXPECT_FALSE(shell().game().skipRead);
  play("wait 100");
  EXPECT_EQ(message(), "After choice");
  // What was skipped is in the backlog as shown.
  const auto& entries = shell().game().backlog.entries();
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[1].speaker, "Ann");
  EXPECT_EQ(entries[1].words, "Hello there");
}

TEST_F(ReadingTest, CtrlSkipsUnreadLinesUnlessAskedToStopThere) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "ctrl_skips_read_only" : "default");
    firstRunReadsUpToTheLeftBranch();
    startNewGame();
    shell().game().ctrlSkipsReadOnly = readOnly;
    play("keydown ctrl\nwait 20");  // runs to the choice either way
    ASSERT_TRUE(menuOffered());
    play("keyup ctrl");
    clickChoice(1);
    play("keydown ctrl\nwait 20\nkeyup ctrl");
    if (readOnly) {
      EXPECT_EQ(message(), "After choice");
      EXPECT_FALSE(shell().game().ctrlHeld);
    } else {
      EXPECT_NE(message(), "After choice");  // passed it
      bool shown = false;
      for (const auto& entry : shell().game().backlog.entries())
        shown = shown || entry.words == "After choice";
      EXPECT_TRUE(shown);
    }
    endRun();
    std::filesystem::remove(*readMarksFile_);
  }
}

TEST_F(ReadingTest, AnEditedScriptOrADamagedFileCountsAsNothingRead) {
  const struct {
    const char* what;
    bool editScript;
    std::string markFile;  // written over the marks when not empty
  } cases[] = {
      {"script edited", true, ""},
      {"file damaged", false, "ORVREAD\x1a garbage"},
      {"file empty", false, std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeCampaign();
    std::filesystem::remove(*readMarksFile_);
    firstRunReadsUpToTheLeftBranch();
    if (c.editScript) writeScript("main.sin", "Text one \n" + std::string(kMainScript.substr(9)));
    if (!c.markFile.empty()) std::ofstream(*readMarksFile_, std::ios::binary) << c.markFile;
    ::testing::internal::CaptureStderr();
    startNewGame();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find(readMarksFile_->string()) != std::string::npos, !c.markFile.empty())
        << said;
    play("key tab\nwait 20");
    EXPECT_EQ(message(), "Ann:Hello there");  // the second line: unread again
    endRun();
  }
}

// A text line of `gbk` in the story, then a choice.
class AutoAdvanceTest : public StoryTest {
 protected:
  void SetUp() override {}
  bool markShown() {
    // The mark is drawn over the frame in the window's picture, never into the game's frame.
    SDL_Surface* frame = shell().gameFrame();
    SDL_Surface* picture = shell().windowPicture();
    if (frame == nullptr || picture == nullptr) return false;
    for (int y = 8; y < 40; ++y) {
      if (std::memcmp(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch,
                      static_cast<const Uint8*>(picture->pixels) + y * picture->pitch,
                      200 * 4) != 0) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(AutoAdvanceTest, ALineAdvancesAtItsTimeAndNeverPastAChoice) {
  // Characters: a two-byte GBK character counts one.
  const std::string hanzi = "\xC4\xE3";  // one character
  const struct {
    const char* what;
    std::string line;
    int delayMs;  // max(1500, 60 x characters)
  } cases[] = {
      {"short", hanzi + hanzi, 1500},
      {"exactly at the minimum", std::string(25, 'a'), 1500},
      {"long GBK",
       [&] {
         std::string s;
         for (int i = 0; i < 40; ++i) s += hanzi;
         return s;
       }(),
       2400},
      {"mixed",
       [&] {
         std::string s = "ab";
         for (int i = 0; i < 30; ++i) s += hanzi;
         return s;
       }(),
       1920},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeScript("main.sin",
                "Start\n" + c.line + "\n#SEL Which?,2\n#S L,l\n#S R,r\n#LABEL l\n#END\n");
    writeScript("rep.sin", "#END\n");
    writeScript("kaiwa.sin", "#END\n");
    startNewGame();
    shell().game().autoAdvance.setTiming(1500, 60);
    ASSERT_EQ(message(), "Start");
    EXPECT_FALSE(markShown());
    play("key a\nwait 1499");
    EXPECT_TRUE(markShown());
    EXPECT_EQ(message(), "Start");
    play("wait 1");
    ASSERT_EQ(message(), c.line);
    play("wait " + std::to_string(c.delayMs - 1));
    EXPECT_EQ(message(), c.line);
    play("wait 1");
    EXPECT_EQ(message(), "Which?");
    play("wait 60000");
    EXPECT_EQ(message(), "Which?");  // no choice is ever taken
    EXPECT_GT(shell().game().choiceMenu.count, 0);
    EXPECT_TRUE(shell().game().autoAdvance.on());
    rig_->shell.shutdown();
    rig_.reset();
  }
}

TEST_F(AutoAdvanceTest, AnOverlayHoldsItAndAClickTurnsItOff) {
  writeScript("main.sin", "One\nTwo\nThree\nFour\n#END\n");
  writeScript("rep.sin", "#END\n");
  writeScript("kaiwa.sin", "#END\n");
  startNewGame();
  shell().game().autoAdvance.setTiming(1500, 60);
  play("key a\nwait 1000\nkey f1\nwait 5000\nkey f1\nwait 499");
  EXPECT_EQ(message(), "One");  // the five seconds under the overlay do not count
  play("wait 1");
  EXPECT_EQ(message(), "Two");
  play("click 700 300");  // the player's click advances and ends auto-advance
  EXPECT_EQ(message(), "Three");
  EXPECT_FALSE(shell().game().autoAdvance.on());
  EXPECT_FALSE(markShown());
  play("wait 10000");
  EXPECT_EQ(message(), "Three");
}

}  // namespace
}  // namespace orvane::testing
