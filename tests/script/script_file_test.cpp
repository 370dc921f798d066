/*
 * Checks how stored bytes become a script: cutting them into lines, undoing the scrambled form,
 * indexing labels, and loading by name through GameFiles. A leading '#' marks a plain file and is
 * dropped before the lines are cut; without it the bytes are read as scrambled. Loading replaces
 * the lines, position and last code but adds to the labels already known, so a Script that loads
 * several files in turn carries labels over. A load that fails changes nothing the tests can see.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/game_files.h"
#include "script/script.h"
#include "script/script_image.h"
#include "script_fixture.h"

namespace orvane {
namespace {

using testing_support::plainScript;
using Lines = std::vector<std::string>;

TEST(ScriptImageTest, CutsStoredBytesIntoLines) {
  struct Case {
    const char* name;
    std::string image;
    Lines lines;
  };
  // There is one line more than there are line ends that count, but never fewer than two: "#A" has
  // no line end and still gives {"A", ""}.
  const Case cases[] = {
      {"no line end gives an empty line 1", "#A", {"A", ""}},
      {"marker only", "#", {"", ""}},
      {"one more line than line ends", "#a\nb\n", {"a", "b", ""}},
      {"empty lines count", "#\n\n", {"", "", ""}},
      {"CR LF reads like LF", "#a\r\nb\r\n", {"a", "b", ""}},
      {"a CR inside a line disappears", "#a\rb\r", {"ab", ""}},
      {"the marker takes the first #", "#LABEL x\ny", {"LABEL x", "y"}},
      {"trail byte LF stays in the line",
       "#\xB0\x0A"
       "a\nb",
       {"\xB0\x0A"
        "a",
        "b"}},
      {"trail byte CR is kept", "#\x81\x0D\n", {"\x81\x0D", ""}},
      // The byte after a two-byte character is ordinary again: its LF ends the line.
      {"line ends after a character", "#\xB4\xD3\n\xBF\xAA\r\nx", {"\xB4\xD3", "\xBF\xAA", "x"}},
      {"two characters then CR LF", "#\xB4\xD3\xBF\xAA\r\n", {"\xB4\xD3\xBF\xAA", ""}},
      {"0xFE is a lead byte too", "#\xFE\x0A\n", {"\xFE\x0A", ""}},
      // Lead bytes pair up from the last byte below 0x81: an odd run shields the LF after it.
      {"three lead-range bytes shield the LF", "#\xB0\xB0\xB0\n", {"\xB0\xB0\xB0\n", ""}},
      {"two lead-range bytes do not", "#\xB0\xB0\nx", {"\xB0\xB0", "x"}},
      {"a shielded LF starts a new pairing", "#\xB0\n\xB0\n", {"\xB0\n\xB0\n", ""}},
      {"a shielded CR stays, the next one goes", "#a\x81\r\r\nb", {"a\x81\r", "b"}},
      {"stored 0xFF ends the file",
       "#a\nb\xFF"
       "c\nd",
       {"a", "b"}},
      {"0xFF ends the file even as a trail byte", "#\xB0\xFF\nx", {"\xB0", ""}},
  };
  for (const Case& c : cases) {
    ScriptImageText text = decodeScriptImage(c.image);
    EXPECT_EQ(text.lines, c.lines) << c.name;
    EXPECT_FALSE(text.scrambled) << c.name;
  }
}

// With no first byte there is no '#' marker, so the empty file falls on the scrambled side and
// still gets the minimum of two lines.
TEST(ScriptImageTest, EmptyFileCountsAsScrambledWithTwoEmptyLines) {
  ScriptImageText text = decodeScriptImage("");
  EXPECT_TRUE(text.scrambled);
  EXPECT_EQ(text.lines, (Lines{"", ""}));
}

TEST(ScriptImageTest, ScrambledAndPlainFilesGiveTheSameScript) {
  const std::string text =
      "x\r\n#LABEL start\n\xB4\xD3\xCD\xB7\xBF\xAA\xCA\xBC\n\xB0\x0A\xB0\x0D\n## note\n"
      "@m=\xB0\x40\n#JMP start\n";
  Script plain = plainScript(text);
  auto image = scrambleScriptText(text);
  // The optional is dereferenced below, so the test must stop here if scrambling was refused. A
  // first byte '#' would make the result read as a plain file, and a 0xFF anywhere would end it
  // early.
  ASSERT_TRUE(image);
  EXPECT_NE(image->front(), '#');
  EXPECT_EQ(image->find('\xFF'), std::string::npos);
  Script scrambled;
  scrambled.loadImage(*image, "SIN\\s.sin");

  EXPECT_FALSE(plain.scrambled());
  EXPECT_TRUE(scrambled.scrambled());
  EXPECT_EQ(scrambled.lines(), plain.lines());
  EXPECT_EQ(scrambled.lineCount(), plain.lineCount());
  EXPECT_EQ(scrambled.labels(), plain.labels());
  EXPECT_EQ(plain.lineCount(), 8);
  EXPECT_EQ(plain.labelLine("start"), 1);
  EXPECT_EQ(plain.labelLine("note"), 4);
}

TEST(ScriptImageTest, ScramblingRefusesNul) {
  // The length 3 is needed: built from the literal alone, the string would stop at the NUL and
  // hold just "a".
  EXPECT_FALSE(scrambleScriptText(std::string("a\0b", 3)));
  // A stored 0xFF in a scrambled file ends it like in a plain one.
  std::string image = *scrambleScriptText("a\nb\nc");
  image[3] = '\xFF';
  EXPECT_EQ(decodeScriptImage(image).lines, (Lines{"a", ""}));
}

TEST(LabelIndexTest, NamesAreEverythingAfterTheFirstSpace) {
  Script script = plainScript(
      "#LABEL zero\n"     // 0: line 0 is as good as undefined
      "#LABEL\n"          // 1: the empty name
      "#LABEL  spaced\n"  // 2: name " spaced"
      "## comment word\n" // 3: a comment is a label too
      "#LABELx y\n"       // 4: longer word still a label line
      "#LABEL twice\n"    // 5
      "#LABEL twice\n"    // 6: later definition wins
      " #LABEL no\n");    // 7: does not begin with the word
  EXPECT_EQ(script.labelLine("zero"), 0);
  EXPECT_EQ(script.labels().at("zero"), 0);
  EXPECT_EQ(script.labelLine(""), 1);
  EXPECT_EQ(script.labelLine(" spaced"), 2);
  EXPECT_EQ(script.labelLine("spaced"), 0);
  EXPECT_EQ(script.labelLine("comment word"), 3);
  EXPECT_EQ(script.labelLine("y"), 4);
  EXPECT_EQ(script.labelLine("twice"), 6);
  EXPECT_EQ(script.labelLine("no"), 0);
  EXPECT_EQ(script.labelLine("Twice"), 0);  // case matters
}

TEST(ScriptPositionTest, SetPositionKeepsWithinTheLines) {
  Script script = plainScript("a\nb\nc");  // three lines
  // Positions are clamped to 0 through lineCount()-1: with three lines, 3+3=6 becomes 2. A script
  // without lines has no last line, so the result is 0.
  EXPECT_EQ(script.setPosition(-5), 0);
  EXPECT_EQ(script.setPosition(script.lineCount() + 3), 2);
  EXPECT_EQ(script.position(), 2);
  EXPECT_EQ(script.setPosition(1), 1);
  EXPECT_EQ(script.position(), 1);

  Script empty;  // never loaded: no lines at all
  EXPECT_EQ(empty.setPosition(5), 0);
  EXPECT_EQ(empty.lineCount(), 0);
}

// Gives each test a game folder named after it, with a "sin" folder inside. Anything left there by
// an earlier run is removed first, so stale files cannot satisfy a load.
class ScriptLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("orvane_script_" + std::string(::testing::UnitTest::GetInstance()
                                                 ->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "sin");
    files_ = GameFiles(root_, root_ / "save");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / "sin" / name, std::ios::binary) << bytes;
  }

  std::filesystem::path root_;
  GameFiles files_;
};

TEST_F(ScriptLoadTest, LoadsThroughGameFilesAndKeepsEarlierLabels) {
  // The stored names differ in case from the names asked for, folder included, so loading works
  // only if the lookup ignores case.
  write("Roll1.SIN", "#x\n#LABEL only_first\ny\n#LABEL both\nz\n");
  write("roll2.sin", *scrambleScriptText("x\n#LABEL both\nw\n"));
  Script script;
  ASSERT_TRUE(script.load(files_, "SIN\\ROLL1.SIN"));
  EXPECT_EQ(script.lineCount(), 6);
  script.setPosition(3);

  ASSERT_TRUE(script.load(files_, "SIN\\roll2.sin"));
  EXPECT_TRUE(script.scrambled());
  EXPECT_EQ(script.lines(), (Lines{"x", "#LABEL both", "w", ""}));
  EXPECT_EQ(script.position(), 0);
  EXPECT_EQ(script.lastCode(), ScriptCode::None);
  EXPECT_EQ(script.labelLine("both"), 1);        // redefined by the new file
  EXPECT_EQ(script.labelLine("only_first"), 1);  // left from the earlier file
  EXPECT_EQ(script.fileName(), "SIN\\roll2.sin");
}

// The script is given lines and a position other than 0 first, so a load that cleared either
// before finding the file would show.
TEST_F(ScriptLoadTest, MissingFileLeavesTheScriptAsItWas) {
  write("main.sin", "#a\nb");
  Script script;
  ASSERT_TRUE(script.load(files_, "SIN\\main.sin"));
  script.setPosition(1);
  EXPECT_FALSE(script.load(files_, "SIN\\none.sin"));
  EXPECT_FALSE(script.load(files_, "SIN\\..\\main.sin"));
  EXPECT_EQ(script.lines(), (Lines{"a", "b"}));
  EXPECT_EQ(script.position(), 1);
}

}  // namespace
}  // namespace orvane
