/*
 * Plays the start of the game from logo to title and on into the story, through replayed clicks
 * and waits on virtual time. Each test writes or removes data files first, starts the game with a
 * fixture helper, then reads the shell's state, the presented pixels and the active menu. The
 * order matters because the logo picture and the scripts have to be on disk, or gone, before the
 * game loads them.
 */
#include <filesystem>

#include "scenes/title_scene.h"
#include "story_fixture.h"

namespace orvane::testing {
namespace {

using LogoTest = StoryTest;

TEST_F(LogoTest, LogoShowsForASecondThenLoadsEverything) {
  // The picture is 16 pixels wide, so x 3 falls inside it and x 20 in the same row falls outside.
  writePicture("LOGO.BMP", 16, 8, 0x123456);
  startGame();
  EXPECT_TRUE(shell().inState(GameState::Logo));
  EXPECT_EQ(presentedPixel(3, 3), 0x123456u);
  EXPECT_EQ(presentedPixel(20, 3), 0u);  // beyond the picture the frame stays black

  // These two waits pin the limit at 1000 ms: nothing is loaded at 999, and the next millisecond
  // brings the title.
  play("wait 999");
  EXPECT_TRUE(shell().inState(GameState::Logo));
  EXPECT_FALSE(shell().animationStarted());
  play("wait 1");
  ASSERT_TRUE(shell().inState(GameState::Title));

  EXPECT_TRUE(shell().animationStarted());
  EXPECT_EQ(shell().msUntilNextTimer(), -1);
  // Index 1 is the first line of the body, because writeScript puts a marker line at index 0.
  EXPECT_EQ(shell().game().storyScript.lines()[1], "Text one");
  EXPECT_EQ(shell().game().repairScript.lines()[1], "Rep text");
  EXPECT_EQ(shell().game().conversationScript.lines()[1], "Kaiwa text");
  EXPECT_EQ(shell().game().rollScript.lineCount(), 0);  // the roll is loaded by the story
  EXPECT_TRUE(shell().game().display.loaded(4));
  EXPECT_EQ(shell().game().display.slotInfo(4), BitmapInfo{});  // a canvas, not a picture
  EXPECT_TRUE(shell().game().display.loaded(10));
  EXPECT_TRUE(shell().game().display.loaded(11));

  // The variables are the fleet's own fields.
  ASSERT_NE(shell().game().variableTable[23], nullptr);
  *shell().game().variableTable[23] = 41;
  // The write went through the table's pointer, so finding 41 here proves that entry 23 aliases
  // the score and is no copy of it.
  EXPECT_EQ(shell().game().fleet.score, 41);
  // Slots count from 1: entry 0 stays null and kVariableCount itself is a valid index.
  EXPECT_EQ(shell().game().variableTable[0], nullptr);
  for (int slot = 1; slot <= kVariableCount; ++slot) EXPECT_NE(shell().game().variableTable[slot], nullptr);
}

TEST_F(LogoTest, ClickOnTheLogoLoadsAtOnceAndOnlyOnce) {
  startGame();
  play("click 100 100");
  EXPECT_TRUE(shell().inState(GameState::Title));
  EXPECT_EQ(shell().msUntilNextTimer(), -1);  // the logo's timer is gone
  // Twice the logo's full second, so a timer left running would have fired by now.
  play("wait 2000");
  EXPECT_TRUE(shell().inState(GameState::Title));
}

TEST_F(LogoTest, MissingFilesLeaveEmptyScriptsAndTheGameGoesOn) {
  std::filesystem::remove_all(dataDir_ / "SIN");
  startAtTitle();
  EXPECT_EQ(shell().game().storyScript.lineCount(), 0);
  // A new game meets the end of the empty story at once and comes back to the title.
  play("click " + std::to_string(kTitleItemX) + " " + std::to_string(titleItemY(1)));
  EXPECT_TRUE(shell().inState(GameState::Title));
}

using TitleTest = StoryTest;

// The cast is to a reference, so a scene of another type in the Title slot throws std::bad_cast
// and fails the test.
TitleScene& titleScene(GameShell& shell) {
  return dynamic_cast<TitleScene&>(*shell.scene(static_cast<int>(GameState::Title)));
}

TEST_F(TitleTest, TitleShowsPictureMenuAndMusic) {
  writePicture("TITLE.BMP", 800, 600, 0x204060);
  startAtTitle();
  EXPECT_EQ(shell().game().activeMenu, &titleScene(shell()).titleMenu());
  EXPECT_EQ(titleScene(shell()).titleMenu().highlight, 0);
  EXPECT_EQ(shell().game().musicPlayer.musicFile(), "MUSIC\\open.mid");
  EXPECT_EQ(presentedPixel(10, 10), 0x204060u);
  // The menu's corner is at 300, 325, so this point is three pixels inside the box, while 10, 10
  // above shows the bare picture.
  EXPECT_EQ(presentedPixel(303, 328), 0xFFFFFFu);  // the menu box, off its text
}

TEST_F(TitleTest, NewGameStopsTheMusicAndStartsTheStory) {
  startNewGame();
  EXPECT_TRUE(shell().inState(GameState::Story));
  EXPECT_EQ(message(), "Text one");
  EXPECT_FALSE(shell().game().musicPlayer.musicOpen());
}

TEST_F(TitleTest, ContinueThenBackShowsTheTitleMenuWithNothingHighlighted) {
  startAtTitle();
  play("click 360 " + std::to_string(titleItemY(2)));
  ASSERT_EQ(shell().game().activeMenu, &titleScene(shell()).slotMenu());
  EXPECT_EQ(titleScene(shell()).slotMenu().highlight, 0);

  // Clicks that are not on an item do nothing in either menu.
  play("click 10 10");
  EXPECT_EQ(shell().game().activeMenu, &titleScene(shell()).slotMenu());
  EXPECT_TRUE(shell().inState(GameState::Title));

  // Item 4, at y 430, is the last row of the slot menu and leads back to the title menu.
  play("click 360 " + std::to_string(titleItemY(4)));
  EXPECT_EQ(shell().game().activeMenu, &titleScene(shell()).titleMenu());
  // A click acts on the highlighted item, so the highlight has to be cleared for the next click,
  // at 10, 10, to do nothing.
  EXPECT_EQ(titleScene(shell()).titleMenu().highlight, 0);
  play("click 10 10");
  EXPECT_TRUE(shell().inState(GameState::Title));
  EXPECT_EQ(shell().game().activeMenu, &titleScene(shell()).titleMenu());

  // The title menu answers again.
  play("click 360 " + std::to_string(titleItemY(1)));
  EXPECT_TRUE(shell().inState(GameState::Story));
}

// The first click opens the slot menu and the second, at the same point, picks its item 2. The
// save folder is new and empty, so there is nothing to load, and the score of 9 shows that the
// failed load did not reset the fleet.
TEST_F(TitleTest, MissingSlotStartsTheStoryWithTheFleetUnchanged) {
  startAtTitle();
  shell().game().fleet.score = 9;  // as a script might have left it
  play("click 360 " + std::to_string(titleItemY(2)));
  play("click 360 " + std::to_string(titleItemY(2)));
  EXPECT_TRUE(shell().inState(GameState::Story));
  EXPECT_EQ(shell().game().fleet.score, 9);
  EXPECT_EQ(message(), "Text one");
}

TEST_F(TitleTest, QuitEndsTheProgram) {
  startAtTitle();
  play("click 360 " + std::to_string(titleItemY(3)));
  EXPECT_TRUE(shell().game().quitRequested);
  EXPECT_TRUE(shell().runEnded());
}

}  // namespace
}  // namespace orvane::testing
