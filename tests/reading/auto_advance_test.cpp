// The auto-advance timer on the game's clock.
#include <gtest/gtest.h>

#include "reading/auto_advance.h"

namespace orvane {
namespace {

TEST(AutoAdvanceTest, CountsGbkCharactersOnceEach) {
  EXPECT_EQ(gbkCharacterCount(""), 0);
  EXPECT_EQ(gbkCharacterCount("abc"), 3);
  EXPECT_EQ(gbkCharacterCount("\xC4\xE3\xBA\xC3"), 2);  // two two-byte characters
  EXPECT_EQ(gbkCharacterCount("A:\xC4\xE3"), 3);
  EXPECT_EQ(gbkCharacterCount("\xC4"), 1);      // a lead byte at the end
  EXPECT_EQ(gbkCharacterCount("\xC4\x0A"), 2);  // a lead byte without its trail
}

TEST(AutoAdvanceTest, DelayIsTheLongerOfTheMinimumAndTheCharactersTime) {
  EXPECT_EQ(AutoAdvance::delayMs(0, 1500, 60), 1500);
  EXPECT_EQ(AutoAdvance::delayMs(25, 1500, 60), 1500);
  EXPECT_EQ(AutoAdvance::delayMs(26, 1500, 60), 1560);
  EXPECT_EQ(AutoAdvance::delayMs(1'000'000'000, 0, 1'000'000), 86'400'000);  // capped
}

TEST(AutoAdvanceTest, WaitsOnlyWhenOnAndForATextLine) {
  AutoAdvance timer;
  timer.setTiming(1500, 60);
  timer.lineShown(100, 10);
  EXPECT_FALSE(timer.msUntilAdvance(5000));  // off
  timer.setOn(true, 200);                    // the line waits its whole time from now
  EXPECT_EQ(timer.msUntilAdvance(200), 1500u);
  EXPECT_FALSE(timer.takeDue(1699));
  EXPECT_TRUE(timer.takeDue(1700));
  EXPECT_FALSE(timer.msUntilAdvance(1700));  // taken: nothing waits until the next line
  timer.lineShown(2000, 10);
  timer.noLine();  // a choice came instead
  EXPECT_FALSE(timer.msUntilAdvance(9000));
}

TEST(AutoAdvanceTest, TimeUnderAnOverlayIsLeftOut) {
  AutoAdvance timer;
  timer.setTiming(1500, 60);
  timer.setOn(true, 0);
  timer.lineShown(0, 1);
  timer.pause(1000);
  EXPECT_FALSE(timer.msUntilAdvance(5000));
  timer.resume(5000);
  EXPECT_EQ(timer.msUntilAdvance(5000), 500u);
  // A line shown while an overlay is open waits from when it closes.
  timer.pause(6000);
  timer.lineShown(6000, 1);
  timer.resume(7000);
  EXPECT_EQ(timer.msUntilAdvance(7000), 1500u);
}

}  // namespace
}  // namespace orvane
