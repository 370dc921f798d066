/*
 * Checks that the speaker calls its factory at most once, when a voice is first asked for, and
 * remembers the result even if it was null.
 */
#include "speech/on_demand_speaker.h"

#include <gtest/gtest.h>

#include "../support/recording_speaker.h"

namespace orvane {
namespace {

using testing::RecordingSpeaker;

TEST(OnDemandSpeaker, OpensItsVoiceOnceAndOnlyWhenAVoiceIsWanted) {
  int opens = 0;
  RecordingSpeaker* voice = nullptr;
  OnDemandSpeaker speaker([&] {
    ++opens;
    auto made = std::make_unique<RecordingSpeaker>();
    // A plain look at the voice, which the speaker owns once it is returned; it stays null until
    // the factory runs.
    voice = made.get();
    return made;
  });
  // Turning self-voicing off before it was ever on stops nothing and opens nothing.
  speaker.stop();
  EXPECT_EQ(opens, 0);

  EXPECT_TRUE(speaker.hasVoice());
  speaker.say("一");
  speaker.stop();
  speaker.say("二");
  EXPECT_EQ(opens, 1);
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->lines, (std::vector<std::string>{"一", "二"}));
  // Only the stop between the two lines arrived; the one before opening had no voice to go to.
  EXPECT_EQ(voice->stops, 1);
}

TEST(OnDemandSpeaker, NoVoiceFoundIsSilentAndNotLookedForAgain) {
  int opens = 0;
  OnDemandSpeaker speaker([&]() -> std::unique_ptr<Speaker> {
    ++opens;
    return nullptr;
  });
  EXPECT_FALSE(speaker.hasVoice());
  speaker.say("一");
  EXPECT_FALSE(speaker.hasVoice());
  EXPECT_EQ(opens, 1);
}

}  // namespace
}  // namespace orvane
