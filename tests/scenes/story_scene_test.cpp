#include "story_fixture.h"

namespace orvane::testing {
namespace {

TEST_F(StoryTest, ClicksMoveThroughTextsSpeechAndChoices) {
  startNewGame();
  EXPECT_EQ(message(), "Text one");
  clickAway();
  EXPECT_EQ(message(), "Ann:Hello there");
  clickAway();
  EXPECT_EQ(message(), "Which way?");
  EXPECT_EQ(shell().game().activeMenu, &shell().game().choiceMenu);
  ASSERT_EQ(shell().game().choiceMenu.count, 2);
  EXPECT_EQ(shell().game().choiceMenu.items[0], "Left");
  EXPECT_EQ(shell().game().choiceMenu.items[1], "Right");
  EXPECT_EQ(shell().game().choiceMenu.highlight, 0);

  // Nothing under the pointer: the choice stays pending.
  clickAway(2);
  EXPECT_EQ(message(), "Which way?");
  EXPECT_EQ(shell().game().choiceMenu.count, 2);

  // The item a click takes is the highlighted one, set by the last move.
  play("move " + std::to_string(kChoiceItemX) + " " + std::to_string(choiceItemY(2)));
  EXPECT_EQ(shell().game().choiceMenu.highlight, 2);
  play("key return");
  EXPECT_EQ(message(), "Went right");
  EXPECT_EQ(shell().game().choiceMenu.count, 0);
  EXPECT_EQ(shell().game().choiceMenu.highlight, 0);

  // "#SAVE", "#WAIT" and "#SPEED" do nothing in the story.
  clickAway();
  EXPECT_EQ(message(), "After choice");
  EXPECT_TRUE(shell().inState(GameState::Story));
  EXPECT_FALSE(std::filesystem::exists(saveDir_ / "SAVE1.DAT"));
}

TEST_F(StoryTest, ChoiceTakesTheLabelOfTheClickedItem) {
  startNewGame();
  clickAway(2);
  clickChoice(1);
  EXPECT_EQ(message(), "Went left");
  clickAway();
  EXPECT_EQ(message(), "After choice");
}

TEST_F(StoryTest, AfterAChoiceThePictureCoversTheMenu) {
  writePicture("bg.bmp", 800, 600, 0x00FF00);
  writeScript("main.sin", "#PICTURE bg.bmp\n#SEL Go?,1\n#S Yes,yes\n#LABEL yes\nGone\n");
  startNewGame();
  const int menuX = 85, menuY = 70;  // on the menu's box, left of its item
  EXPECT_NE(presentedPixel(menuX, menuY), 0x00FF00u);
  clickChoice(1);
  EXPECT_EQ(message(), "Gone");
  EXPECT_EQ(presentedPixel(menuX, menuY), 0x00FF00u);
}

TEST_F(StoryTest, HeldCtrlRunsThroughTextsAndStopsAtTheChoice) {
  startNewGame();
  play("keydown ctrl\nwait 10");
  EXPECT_EQ(message(), "Which way?");
  EXPECT_FALSE(shell().game().ctrlHeld);
  EXPECT_EQ(shell().game().choiceMenu.count, 2);

  // While Ctrl is down a click on a choice does nothing.
  play("keydown ctrl");
  clickChoice(1);
  EXPECT_EQ(message(), "Which way?");
  play("keyup ctrl");
  clickChoice(1);
  EXPECT_EQ(message(), "Went left");
}

TEST_F(StoryTest, RightClickHidesThePanelsAndTheNextClickOnlyShowsThem) {
  writeScript("main.sin", "#PICTURE bg.bmp\nFirst\nSecond\n");
  writePicture("bg.bmp", 800, 600, 0x00FF00);
  startNewGame();
  const int panelX = 120, panelY = 500;  // inside the message box, off its text
  EXPECT_EQ(presentedPixel(panelX, panelY), 0xFFFFFFu);

  play("rclick 300 300");
  EXPECT_TRUE(shell().game().panelsHidden);
  EXPECT_EQ(presentedPixel(panelX, panelY), 0x00FF00u);

  clickAway();
  EXPECT_FALSE(shell().game().panelsHidden);
  EXPECT_EQ(message(), "First");
  EXPECT_EQ(presentedPixel(panelX, panelY), 0xFFFFFFu);
  clickAway();
  EXPECT_EQ(message(), "Second");
}

TEST_F(StoryTest, HiddenPanelsKeepTheHighlightUntilShown) {
  startNewGame();
  clickAway(2);
  play("rclick 300 300");
  // Hovering does not highlight while hidden; the click that shows the panels takes nothing.
  clickChoice(2);
  EXPECT_EQ(shell().game().choiceMenu.highlight, 0);
  EXPECT_EQ(message(), "Which way?");
  EXPECT_FALSE(shell().game().panelsHidden);
  clickChoice(2);
  EXPECT_EQ(message(), "Went right");
}

TEST_F(StoryTest, PicturesAndLayersAreComposedBeforeTheText) {
  writePicture("red.bmp", 800, 600, 0xFF0000);
  writePicture("bg.bmp", 800, 600, 0x00FF00);
  writePicture("top.bmp", 30, 30, 0x0000FF);  // pure blue: the layer's key colour
  writePicture("top2.bmp", 30, 30, 0x884422);
  writeScript("main.sin",
              "Before any picture\n"
              "#PICTURE red.bmp\n"
              "#PICTURE bg.bmp\n"
              "#LAY top.bmp,10,20\n"
              "#LAY top2.bmp,100,200\n"
              "Over the picture\n");
  startNewGame();
  EXPECT_EQ(presentedPixel(5, 5), 0u);  // a text before any picture: black frame
  clickAway();
  EXPECT_EQ(message(), "Over the picture");
  EXPECT_EQ(presentedPixel(5, 5), 0x00FF00u);
  EXPECT_EQ(presentedPixel(15, 25), 0x00FF00u);    // blue is transparent
  EXPECT_EQ(presentedPixel(105, 205), 0x884422u);  // the second layer
  EXPECT_EQ(presentedPixel(99, 199), 0x00FF00u);
}

TEST_F(StoryTest, ATwelveChoiceSelectionShowsTen) {
  std::string script = "#SEL Many,12\n";
  for (int i = 1; i <= 12; ++i) {
    script += "#S C" + std::to_string(i) + ",l" + std::to_string(i) + "\n";
  }
  script += "#LABEL l10\nTenth\n";
  writeScript("main.sin", script);
  startNewGame();
  ASSERT_EQ(shell().game().choiceMenu.count, 10);
  EXPECT_EQ(shell().game().choiceMenu.items[9], "C10");
  clickChoice(10);
  EXPECT_EQ(message(), "Tenth");
}

TEST_F(StoryTest, MusicAndSoundsPlayAsTheScriptNamesThem) {
  writeScript("main.sin", "#MUSIC one.mid\n#SOUND boom.wav\n#SOUND none.wav\nText\n#REPAIR\n");
  writeData("MUSIC/one.mid", "x");
  writeData("MUSIC/boom.wav", "x");
  writeScript("rep.sin", "Rep\n");
  startNewGame();
  EXPECT_EQ(shell().game().musicPlayer.musicFile(), "MUSIC\\one.mid");
  EXPECT_EQ(audio().sounds, (std::vector<std::string>{"boom.wav", "(built-in)"}));
  clickAway();
  // "#REPAIR" stops the story's music.
  EXPECT_TRUE(shell().inState(GameState::Repair));
  EXPECT_FALSE(shell().game().musicPlayer.musicOpen());
}

TEST_F(StoryTest, FightStoresTheMapNumberAndEntersTheBattle) {
  writeScript("main.sin", "#MUSIC one.mid\n#FIGHT 7\nAfter\n");
  startNewGame();
  EXPECT_TRUE(shell().inState(GameState::Battle));
  EXPECT_EQ(shell().game().mapNumber, 7);
  EXPECT_FALSE(shell().game().musicPlayer.musicOpen());
  // The battle gives the story back with Resume: it goes on after "#FIGHT".
  shell().setState(GameState::Story);
  shell().dispatch(shell().game().cursorX, shell().game().cursorY, GameEvent::Resume);
  EXPECT_EQ(message(), "After");
}

TEST_F(StoryTest, TheEndOfTheStoryReturnsToTheTitleWithANewCampaign) {
  startNewGame();
  play("keydown ctrl\nwait 5\nkeyup ctrl");
  clickChoice(1);
  // Through the interludes and the roll.
  clickAway(5);
  ASSERT_EQ(message(), "Back in story");
  clickAway(2);
  ASSERT_EQ(message(), "After roll");
  clickAway();
  ASSERT_EQ(message(), "Last text");
  EXPECT_EQ(shell().game().fleet.score, 77);

  clickAway();
  EXPECT_TRUE(shell().inState(GameState::Title));
  EXPECT_EQ(shell().game().fleet.score, 0);
  EXPECT_EQ(shell().game().storyScript.position(), 1);
  EXPECT_EQ(shell().game().musicPlayer.musicFile(), "MUSIC\\open.mid");

  // A new game plays the story again from line 1.
  play("click 360 " + std::to_string(titleItemY(1)));
  EXPECT_EQ(message(), "Text one");
}

}  // namespace
}  // namespace orvane::testing

namespace orvane::testing {
namespace {

TEST_F(StoryTest, AScriptThatLoopsWithoutAnythingToShowDoesNotHoldTheGame) {
  // Every step returns (the unknown "#FOO" line), but none needs the scene.
  writeScript("main.sin", "#LABEL top\n#FOO\n#JMP top\n");
  ::testing::internal::CaptureStderr();
  startNewGame();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(shell().inState(GameState::Story));
  EXPECT_NE(errors.find("main.sin"), std::string::npos) << errors;
  // The game still answers.
  ::testing::internal::CaptureStderr();
  play("rclick 10 10");
  EXPECT_TRUE(shell().game().panelsHidden);
  ::testing::internal::GetCapturedStderr();
}

TEST_F(StoryTest, ScenesThatComeBackAtOnceInALoopDoNotNestWithoutEnd) {
  // A roll file that is missing, or interludes with nothing in them, give the story back
  // inside the same call; a jump around them would nest the scenes for ever.
  writeScript("rep.sin", "");
  writeScript("kaiwa.sin", "");
  for (const char* leave : {"#ROLL missing.sin", "#REPAIR"}) {
    SCOPED_TRACE(leave);
    writeScript("main.sin", std::string("#LABEL top\n") + leave + "\n#JMP top\n");
    ::testing::internal::CaptureStderr();
    startNewGame();
    play("click 700 300");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The game waits in whichever script scene met the limit; the next click goes on.
    EXPECT_TRUE(shell().inState(GameState::Story) || shell().inState(GameState::Repair) ||
                shell().inState(GameState::Conversation) || shell().inState(GameState::Roll));
    EXPECT_NE(errors.find("switched scenes"), std::string::npos) << errors;
    if (shell().inState(GameState::Story)) {
      EXPECT_EQ(shell().game().storyScript.position(), 2);  // back on the line that leaves
    }
    shell().shutdown();
    rig_.reset();
  }
}

}  // namespace
}  // namespace orvane::testing
