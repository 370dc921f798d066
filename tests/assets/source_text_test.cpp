// The conversion of the team's UTF-8 scripts and maps into the game's GBK files, and its guard
// against separators that the game's text scan cannot see.
#include <gtest/gtest.h>

#include "source_text.h"

namespace orvane::assetgen {
namespace {

struct SeparatorCase {
  const char* line;  // UTF-8, converted to GBK for the check
  bool problem;
};

class SeparatorCheck : public ::testing::TestWithParam<SeparatorCase> {};

// Whether the conversion stops at a separator (the lint's E010 and E011); a single line may
// also be an incomplete script, which the lint reports under other codes.
bool separatorProblem(const Conversion& c) {
  for (const std::string& p : c.problems)
    if (p.find("[E010]") != std::string::npos || p.find("[E011]") != std::string::npos) return true;
  return false;
}

TEST_P(SeparatorCheck, FindsSeparatorsTheGameWouldMiss) {
  Conversion c = convertScriptSource(GetParam().line);
  EXPECT_EQ(separatorProblem(c), GetParam().problem) << GetParam().line;
}

// 吗 is C2 F0 and 察 B2 EC in GBK: the game's scan takes their second byte for the start of a
// character and swallows the byte after it. 看 (BF B4) and 好 (BA C3) are read correctly.
INSTANTIATE_TEST_SUITE_P(Lines, SeparatorCheck,
                         ::testing::Values(SeparatorCase{"#SEL 好吗,2", true}, SeparatorCase{"#SEL 好吗?,2", false},
                                           SeparatorCase{"#S 侦察,scout", true}, SeparatorCase{"#S 看看,scout", false},
                                           SeparatorCase{"#IF $1==0,侦察,看看", true},
                                           SeparatorCase{"#LAY crew.bmp,1,2,0,0", false},
                                           SeparatorCase{"侦察@3@", true}, SeparatorCase{"看看@3@好", false},
                                           SeparatorCase{"@侦察=x", true}, SeparatorCase{"@看看=侦察", false},
                                           SeparatorCase{"'侦察 好", true}, SeparatorCase{"'Koval 侦察 好", false},
                                           // commas and spaces in plain text are never searched for
                                           SeparatorCase{"侦察,侦察 好", false},
                                           SeparatorCase{"#PICTURE 侦察 x.bmp", false}));

TEST(SourceConversion, RefusesWhatGbkCannotHoldAndTrailingBlanks) {
  EXPECT_FALSE(convertScriptSource("ok\n\xF0\x9F\x9A\x80 rocket\n").ok());  // an emoji
  EXPECT_FALSE(convertScriptSource("#LABEL end \n").ok());
  EXPECT_FALSE(convertScriptSource("bad \xFF byte").ok());
  Conversion c = convertScriptSource("a\n#LABEL x\t\n");
  ASSERT_EQ(c.problems.size(), 1u);
  EXPECT_EQ(c.problems[0].rfind("line 2:", 0), 0u) << c.problems[0];
}

// The game reads every line that starts with '@' as a macro definition and shows none of it.
struct MacroLineCase {
  const char* line;
  bool lost;  // written as a text, read as a definition
};

class MacroLines : public ::testing::TestWithParam<MacroLineCase> {};

TEST_P(MacroLines, RefusesTextsThatTheGameWouldTakeForMacros) {
  Conversion c = convertScriptSource(GetParam().line);
  EXPECT_EQ(!c.ok(), GetParam().lost) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, MacroLines,
                         ::testing::Values(MacroLineCase{"@FOE=红蝎舰队", false}, MacroLineCase{"@PILOT=Mirel", false},
                                           MacroLineCase{"@X=a@b@c", false},
                                           MacroLineCase{"@FOE@的主力舰队出现了。", true},
                                           MacroLineCase{"@SHIP@出发=启航", true}, MacroLineCase{"@注意", true},
                                           MacroLineCase{"就在这时，@FOE@出现了。", false}));

TEST(SourceConversion, ConvertsToGbkWithLfLinesAndNoByteOrderMark) {
  Conversion c = convertScriptSource("\xEF\xBB\xBF#PICTURE a.bmp\r\n\xE8\x88\xB0\xE9\x95\xBF\r\n");  // 舰长
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c.gbk, "#PICTURE a.bmp\n\xBD\xA2\xB3\xA4\n");
}

TEST(SourceConversion, MapsGetAFinalLineEndAndShortEnemyNames) {
  Conversion c = convertMapSource("WIN=1\nENM=0,X,1,1,1,1,1,1,1,1,1,1,1,1,1");
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c.gbk.back(), '\n');
  std::string longName(40, 'N');
  EXPECT_FALSE(convertMapSource("ENM=0," + longName + ",1,1,1,1,1,1,1,1,1,1,1,1,1\n").ok());
  EXPECT_TRUE(convertMapSource("ENM=0," + longName.substr(1) + ",1,1,1,1,1,1,1,1,1,1,1,1,1\n").ok());
  EXPECT_FALSE(convertMapSource(std::string(1024, 'A') + "\n").ok());
}

TEST(StoredScript, PlainFilesStartWithTheMarkerAndScrambledOnesAreComplemented) {
  EXPECT_EQ(storedScript("#END\n", false), "##END\n");
  std::string scrambled = storedScript("#E", true);
  ASSERT_EQ(scrambled.size(), 3u);
  EXPECT_NE(scrambled[0], '#');
  EXPECT_EQ(static_cast<unsigned char>(scrambled[1]), 0x23 ^ 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(scrambled[2]), 'E' ^ 0xFF);
}

}  // namespace
}  // namespace orvane::assetgen
