#include "script/script_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane {
namespace {

TEST(FindCharTest, StepsOverItsOwnDoubleByteRanges) {
  struct Case {
    std::string text;
    char c;
    std::ptrdiff_t expected;
  };
  const Case cases[] = {
      {"abc@d", '@', 3},
      {"", '@', -1},
      {"abc", '@', -1},
      // 0x81..0x9F and 0xE0..0xFC open a character: the trail 0x40 is not an at sign.
      {"\x81\x40x@", '@', 3},
      {"\xFC\x40", '@', -1},
      {"\xE0\x2C,", ',', 2},
      // 0xA0..0xDF and 0xFD..0xFF are single bytes, so their following 0x40 is found.
      {"\xB0\x40", '@', 1},
      {"\xDF\x40", '@', 1},
      {"\xFD\x40", '@', 1},
      // A lead byte at the very end does not reach past the text.
      {"ab\x81", '@', -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findChar(c.text, c.c), c.expected) << "text of " << c.text.size() << " bytes";
  }
}

TEST(TakeHeadTest, SplitsAtFirstSeparatorOrTakesAll) {
  std::string source = "a,b,c";
  EXPECT_EQ(takeHead(source, ','), "a");
  EXPECT_EQ(source, "b,c");
  source = ",x";
  EXPECT_EQ(takeHead(source, ','), "");
  EXPECT_EQ(source, "x");
  source = "whole";
  EXPECT_EQ(takeHead(source, ','), "whole");
  EXPECT_EQ(source, "");
  source = "\x81,x,y";  // the comma inside the character does not count
  EXPECT_EQ(takeHead(source, ','), "\x81,x");
  EXPECT_EQ(source, "y");
}

TEST(NumberValueTest, ReadsLeadingDecimal) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"3abc", 3},
      {"abc", 0},
      {"", 0},
      {" -7", -7},
      {"\t+12x", 12},
      {"-", 0},
      {"- 5", 0},
      {"007", 7},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"99999999999999999999", std::numeric_limits<std::int32_t>::max()},
      {"-99999999999999999999", std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(numberValue(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextAfterFirstSpaceTest, KeepsFurtherSpaces) {
  EXPECT_EQ(textAfterFirstSpace("#MUSIC  a b.mid"), " a b.mid");
  EXPECT_EQ(textAfterFirstSpace("#MUSIC"), "");
  EXPECT_EQ(textAfterFirstSpace("#MUSIC "), "");
}

}  // namespace
}  // namespace orvane
