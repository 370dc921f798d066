#include <SDL.h>

#include <cstring>
#include <utility>
#include <vector>

#include "graphics/display.h"
#include "story_fixture.h"

namespace orvane::testing {
namespace {

class RollTest : public StoryTest {
 protected:
  // A story that rolls at once and then says where it went on.
  void rollFromTheStart(std::string_view roll) {
    writeScript("main.sin", "#ROLL roll.sin\nAfter roll\n");
    writeScript("roll.sin", roll);
    startNewGame();
  }
  // Rows of the text line that starts at `top`.
  bool lineAt(int top) { return whiteInRows(top, top + 26); }

  // Whether the presented frame is exactly a black frame with these lines drawn on it in
  // order, each centred in white from its top down.
  bool pageIs(const std::vector<std::pair<std::string, int>>& lines) {
    Display reference;
    reference.create();
    reference.clearFrame();
    for (const auto& [text, top] : lines) {
      reference.drawText(Rect{0, top, 799, 600}, text, 26, rgb(255, 255, 255), true, DT_CENTER);
    }
    const SDL_Surface* expected = reference.frame();
    const SDL_Surface* shown = host().lastFrame();
    if (!expected || !shown || expected->h != shown->h) return false;
    for (int y = 0; y < shown->h; ++y) {
      for (int x = 0; x < shown->w; ++x) {
        std::uint32_t a = 0, b = 0;
        std::memcpy(&a, static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch + 4 * x, 4);
        std::memcpy(&b, static_cast<const std::uint8_t*>(shown->pixels) + y * shown->pitch + 4 * x, 4);
        if ((a & 0xFFFFFF) != (b & 0xFFFFFF)) return false;
      }
    }
    return true;
  }
};

TEST_F(RollTest, PagesAppearAt250285320AndTheNextAfterItsWait) {
  rollFromTheStart(kRollScript);
  ASSERT_TRUE(shell().inState(GameState::Roll));
  const std::vector<std::pair<std::string, int>> firstPage = {
      {"Line A", 250}, {"Line B", 285}, {"Line C", 320}};
  EXPECT_TRUE(lineAt(250));
  EXPECT_TRUE(pageIs(firstPage));

  // The wait runs on the shell's clock, a tick at a time.
  play("wait 4999");
  EXPECT_TRUE(pageIs(firstPage));
  play("wait 1");
  // The next page starts at 250 again, over the lines of the first.
  std::vector<std::pair<std::string, int>> bothPages = firstPage;
  bothPages.insert(bothPages.end(),
                   {{"Line D", 250}, {"Line E", 285}, {"Line F", 320}, {"Line G", 355}});
  EXPECT_TRUE(pageIs(bothPages));
  EXPECT_TRUE(shell().inState(GameState::Roll));

  play("wait 1999");
  EXPECT_TRUE(shell().inState(GameState::Roll));
  play("wait 1");
  EXPECT_TRUE(shell().inState(GameState::Story));
  EXPECT_EQ(message(), "After roll");
}

TEST_F(RollTest, AClickEndsTheRollAtOnce) {
  rollFromTheStart(kRollScript);
  play("wait 100\nclick 400 300");
  EXPECT_TRUE(shell().inState(GameState::Story));
  EXPECT_EQ(message(), "After roll");
  // Nothing of the roll runs on behind the story.
  play("wait 6000");
  EXPECT_EQ(message(), "After roll");
}

TEST_F(RollTest, APictureInAPageCoversItsLinesButNotTheNextPage) {
  writePicture("bg.bmp", 800, 600, 0x000080);
  rollFromTheStart("Covered\n#PICTURE bg.bmp\nShown\n#WAIT 1\nNext page\n#WAIT 1\n");
  // Show copies the picture over every line of the page, before and after "#PICTURE".
  EXPECT_EQ(presentedPixel(5, 5), 0x000080u);
  EXPECT_FALSE(lineAt(250));
  EXPECT_FALSE(lineAt(285));
  play("wait 1000");
  EXPECT_TRUE(lineAt(250));  // drawn over the picture in a later page
}

TEST_F(RollTest, WaitsOfZeroGoOnAtTheNextTickAndNegativeOnesUntilAClick) {
  rollFromTheStart("One\n#WAIT 0\nTwo\n#WAIT -1\n#END\n");
  EXPECT_TRUE(lineAt(250));
  play("wait 1");
  EXPECT_TRUE(shell().inState(GameState::Roll));
  EXPECT_EQ(shell().game().rollScript.position(), 5);  // past the negative wait, on its page
  play("wait 60000");
  EXPECT_TRUE(shell().inState(GameState::Roll));
  play("click 1 1");
  EXPECT_EQ(message(), "After roll");
}

TEST_F(RollTest, AMissingRollFileResumesTheStoryAtOnce) {
  writeScript("main.sin", "#ROLL nothing.sin\nAfter roll\n");
  startNewGame();
  EXPECT_TRUE(shell().inState(GameState::Story));
  EXPECT_EQ(message(), "After roll");
}

TEST_F(RollTest, AMissingRollFileAfterAnotherRollDoesNotReplayTheEarlierOne) {
  writeScript("main.sin", "#ROLL roll.sin\nAfter first\n#ROLL nothing.sin\nAfter second\n");
  startNewGame();
  ASSERT_TRUE(shell().inState(GameState::Roll));
  clickAway();
  ASSERT_EQ(message(), "After first");
  clickAway();
  EXPECT_TRUE(shell().inState(GameState::Story));
  EXPECT_EQ(message(), "After second");
}

TEST_F(RollTest, ChoicesAndSpeechShowNothingInARoll) {
  rollFromTheStart("'Ann Hi\n#SEL Q,1\n#S A,a\n#WAIT 1\n");
  EXPECT_TRUE(shell().inState(GameState::Roll));
  EXPECT_EQ(shell().game().choiceMenu.count, 0);
  EXPECT_FALSE(whiteInRows(0, 400));
}

}  // namespace
}  // namespace orvane::testing
