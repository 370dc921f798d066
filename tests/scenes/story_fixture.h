#pragma once
#include "scene_fixture.h"

namespace orvane::testing {

// A short campaign that passes every kind of scene: texts, a speech, a choice, story lines
// that do nothing here, the two interludes with saves, a roll and the end.
inline constexpr std::string_view kMainScript =
    "Text one\n"                 // 1
    "'Ann Hello there\n"         // 2
    "#SEL Which way?,2\n"        // 3
    "#S Left,left\n"             // 4
    "#S Right,right\n"           // 5
    "#LABEL left\n"              // 6
    "Went left\n"                // 7
    "#JMP after\n"               // 8
    "#LABEL right\n"             // 9
    "Went right\n"               // 10
    "#LABEL after\n"             // 11
    "#SAVE 1\n"                  // 12
    "#WAIT 3\n"                  // 13
    "#SPEED 2\n"                 // 14
    "After choice\n"             // 15
    "#REPAIR\n"                  // 16
    "Back in story\n"            // 17
    "#ROLL roll.sin\n"           // 18
    "After roll\n"               // 19
    "#$23=77\n"                  // 20
    "Last text\n"                // 21
    "#END\n";                    // 22

inline constexpr int kRepairLine = 16;

inline constexpr std::string_view kRepScript =
    "Rep text\n"
    "#MUSIC rep.mid\n"
    "#$23=$23+5\n"
    "#SAVE 2\n"
    "#FIGHT 1\n"
    "#REPAIR\n"
    "#ROLL roll.sin\n"
    "Rep second\n"
    "#END\n";

inline constexpr std::string_view kKaiwaScript =
    "Kaiwa text\n"
    "#SAVE 3\n"
    "#END\n";

// Three lines, five seconds, four lines, two seconds.
inline constexpr std::string_view kRollScript =
    "Line A\n"
    "Line B\n"
    "Line C\n"
    "#WAIT 5\n"
    "Line D\n"
    "Line E\n"
    "Line F\n"
    "Line G\n"
    "#WAIT 2\n"
    "#END\n";

class StoryTest : public SceneTest {
 protected:
  void writeCampaign() {
    writeScript("main.sin", kMainScript);
    writeScript("rep.sin", kRepScript);
    writeScript("kaiwa.sin", kKaiwaScript);
    writeScript("roll.sin", kRollScript);
  }
  void SetUp() override { writeCampaign(); }

  // Clicks somewhere no menu is.
  void clickAway(int times = 1) {
    for (int i = 0; i < times; ++i) play("click 700 300");
  }
  void clickChoice(int n) {
    play("click " + std::to_string(kChoiceItemX) + " " + std::to_string(choiceItemY(n)));
  }
};

}  // namespace orvane::testing
