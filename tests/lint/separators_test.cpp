// The lint's separator check against the script engine's own scan, for every two-byte GBK
// character in front of a separator.
#include <gtest/gtest.h>

#include <string>

#include "lint/separators.h"
#include "script/script_text.h"

namespace orvane::lint {
namespace {

TEST(SeparatorCheckAgreesWithEngine, ForEveryCharacterBeforeACommaOrAtSign) {
  int hidden = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      std::string choice = "#S " + ch + ",x";
      // Choice texts are expanded too: a trail byte 0x40 must not pass for an at sign.
      bool engineSees = findChar(choice, ',') == 5;
      bool engineRight = engineSees && findChar(choice, '@') == -1;
      EXPECT_EQ(separatorProblems(choice).empty(), engineRight) << std::hex << lead << ' ' << trail;
      std::string text = "a" + ch + "@1@";
      EXPECT_EQ(separatorProblems(text).empty(), findChar(text, '@') == 3) << std::hex << lead << ' ' << trail;
      hidden += !engineSees;
    }
  }
  EXPECT_GT(hidden, 0);
}

}  // namespace
}  // namespace orvane::lint
