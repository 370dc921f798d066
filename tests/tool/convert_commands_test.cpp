// encode/decode and scramble/unscramble: round trips, the lines that cannot be converted, and
// what the game reads from the results.
#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "script/script.h"
#include "text_commands.h"
#include "tool_commands.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/scratch_folder.h"

namespace orvane::tool {
namespace {

using namespace std::string_literals;

const std::string kUtf8Script = "## 开头\r\n'Koval 全舰报告情况。\n#SEL 舰长，要怎么做?,1\n#S 迎战,a\n#LABEL a\n#END\n";

TEST(Encoding, RoundTripsByteForByte) {
  std::vector<int> bad;
  const auto gbk = encodeText("\xEF\xBB\xBF" + kUtf8Script, bad);  // the byte-order mark is dropped
  ASSERT_TRUE(gbk);
  EXPECT_EQ(*gbk, utf8ToGbk(kUtf8Script));
  EXPECT_NE(*gbk, kUtf8Script);
  const auto back = decodeText(*gbk, bad);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, kUtf8Script);
  EXPECT_TRUE(bad.empty());
}

TEST(Encoding, NamesEveryLineThatCannotBeConverted) {
  std::vector<int> bad;
  // An emoji on line 2 and a NUL on line 4 have no place in a GBK script.
  EXPECT_FALSE(encodeText("ok\n\xF0\x9F\x9A\x80\nok\na\0b\n"s, bad));
  EXPECT_EQ(bad, (std::vector<int>{2, 4}));
  bad.clear();
  // B0 20 is a lead byte without a trail; FF is no GBK byte at all.
  EXPECT_FALSE(decodeText("ok\n\xB0\x20\nok\n\xFF"s, bad));
  EXPECT_EQ(bad, (std::vector<int>{2, 4}));
}

TEST(Scrambling, RoundTripsAndTheGameReadsBothFormsAlike) {
  const std::string plain = "#" + utf8ToGbk(kUtf8Script);
  std::string why;
  const auto scrambled = scrambleScript(plain, why);
  ASSERT_TRUE(scrambled) << why;
  EXPECT_NE((*scrambled)[0], '#');
  EXPECT_EQ(scrambled->size(), plain.size());
  const auto back = unscrambleScript(*scrambled, why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, plain);

  Script fromPlain, fromScrambled;
  fromPlain.loadImage(plain, "a.sin");
  fromScrambled.loadImage(*scrambled, "b.sin");
  EXPECT_TRUE(fromScrambled.scrambled());
  EXPECT_EQ(fromScrambled.lines(), fromPlain.lines());
  EXPECT_EQ(fromScrambled.labels(), fromPlain.labels());
}

TEST(Scrambling, RefusesInputOfTheWrongKind) {
  const std::string plain = "#" + utf8ToGbk(kUtf8Script);
  std::string why;
  const auto scrambled = *scrambleScript(plain, why);
  struct Refusal {
    bool scramble;
    std::string input;
    const char* because;
  };
  const Refusal refusals[] = {
      {true, scrambled, "first byte"},               // scrambled already
      {true, "#ok\n\xB0\x20\n", "line 2"},            // not GBK text
      {true, "#a\0b"s, "NUL"},                        // would store an end-of-file byte
      {false, plain, "plain script"},                 // nothing to unscramble
      {false, scrambled.substr(0, 5) + "\xFF" + scrambled.substr(5), "ends the file"},
      {false, "\x01\x4F\xDF", "not a scrambled script"},  // unscrambles to B0 20
  };
  for (const Refusal& r : refusals) {
    why.clear();
    const auto out = r.scramble ? scrambleScript(r.input, why) : unscrambleScript(r.input, why);
    EXPECT_FALSE(out) << r.because;
    EXPECT_NE(why.find(r.because), std::string::npos) << r.because << ": " << why;
  }
}

TEST(Scrambling, DecodingAScrambledScriptSaysToUnscrambleItFirst) {
  testing::ScratchFolder scratch("decode_scrambled");
  std::string why;
  const auto scrambled = scrambleScript("#" + utf8ToGbk(kUtf8Script), why);
  ASSERT_TRUE(scrambled);
  const auto path = scratch.path() / "kaiwa.sin";
  std::ofstream(path, std::ios::binary) << *scrambled;
  std::ostringstream out, err;
  EXPECT_EQ(runConvert("decode", {path.string(), std::nullopt}, out, err), 1);
  EXPECT_NE(err.str().find("unscramble it first"), std::string::npos) << err.str();
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace orvane::tool
