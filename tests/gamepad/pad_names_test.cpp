/*
 * Checks the names of pad buttons and axes in both directions, and the labels shown to the player.
 * Names are turned into text and back for the whole range of both enums, then a table fixes the
 * exact spellings taken and refused. Labels differ by pad family, and the help line has to use
 * those of the family it is made for.
 */
#include "gamepad/pad_names.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Relies on the enum values running from 0 to the count less one. Two buttons sharing a name would
// fail here, since the name can read back as only one of them.
TEST(PadNames, EveryButtonAndAxisNameReadsBack) {
  for (int i = 0; i < kPadButtonCount; ++i) {
    const auto button = static_cast<PadButton>(i);
    EXPECT_EQ(padButtonNamed(padButtonName(button)), button) << i;
  }
  for (int i = 0; i < kPadAxisCount; ++i) {
    const auto axis = static_cast<PadAxis>(i);
    EXPECT_EQ(padAxisNamed(padAxisName(axis)), axis) << i;
  }
}

TEST(PadNames, SdlSpellingsAndUnknownNames) {
  struct Case {
    const char* name;
    std::optional<PadButton> button;
    std::optional<PadAxis> axis;
  };
  // Both lookups run on every name, so a button's name must also be refused as an axis, and the
  // other way round. The right trigger is listed under two spellings because padAxisName gives
  // just one of them, and the round trip above can't reach the other.
  const Case cases[] = {
      {"a", PadButton::A, std::nullopt},
      {"dpdown", PadButton::DpadDown, std::nullopt},
      {"leftshoulder", PadButton::LeftShoulder, std::nullopt},
      {"back", PadButton::Back, std::nullopt},
      {"leftx", std::nullopt, PadAxis::LeftX},
      {"righttrigger", std::nullopt, PadAxis::TriggerRight},
      {"triggerright", std::nullopt, PadAxis::TriggerRight},
      {"triggerleft", std::nullopt, PadAxis::TriggerLeft},
      {"A", std::nullopt, std::nullopt},  // SDL's names are lower case
      {"", std::nullopt, std::nullopt},
      {"dpad_down", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(padButtonNamed(c.name), c.button) << c.name;
    EXPECT_EQ(padAxisNamed(c.name), c.axis) << c.name;
  }
}

TEST(PadNames, EachFamilyHasItsOwnLabels) {
  struct Case {
    PadFamily family;
    const char* a;
    const char* back;
    const char* start;
    const char* leftShoulder;
    const char* rightTrigger;
  };
  // Generic expects the same labels as Xbox, so a pad of no known make still gets usable names.
  const Case cases[] = {
      {PadFamily::Xbox, "A", "Back", "Start", "LB", "RT"},
      {PadFamily::Generic, "A", "Back", "Start", "LB", "RT"},
      {PadFamily::PlayStation, "×", "Share", "Options", "L1", "R2"},
      {PadFamily::Nintendo, "A", "−", "+", "L", "ZR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(padButtonLabel(c.family, PadButton::A), c.a);
    EXPECT_EQ(padButtonLabel(c.family, PadButton::Back), c.back);
    EXPECT_EQ(padButtonLabel(c.family, PadButton::Start), c.start);
    EXPECT_EQ(padButtonLabel(c.family, PadButton::LeftShoulder), c.leftShoulder);
    EXPECT_EQ(padTriggerLabel(c.family, PadAxis::TriggerRight), c.rightTrigger);
    // The help line is searched for two labels and not compared whole, so its wording can change
    // freely. For PlayStation it must contain "R2" and "Options".
    const std::string line = padHelpLine(c.family);
    EXPECT_NE(line.find(c.rightTrigger), std::string::npos) << line;
    EXPECT_NE(line.find(c.start), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace orvane
