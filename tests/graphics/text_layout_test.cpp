/*
 * Checks how layoutText breaks GBK text into lines at a cell width of 13 pixels, where an ASCII
 * character takes one cell and a two-byte character two. The parameterized cases go through
 * linesOf, which turns the returned byte ranges back into strings; a separate test looks at line
 * widths and at single characters through gbkCharAt.
 */
#include "graphics/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// The lines' text, for comparison.
std::vector<std::string> linesOf(std::string_view text, int maxWidth) {
  std::vector<std::string> out;
  for (const TextLine& line : layoutText(text, maxWidth, 13)) {
    // begin and end are byte offsets into text, end excluded; spaces dropped at a break and line
    // ends lie in no range.
    out.emplace_back(text.substr(line.begin, line.end - line.begin));
  }
  return out;
}

// 中文 (two characters, 52 pixels).
const std::string zhongWen = "\xD6\xD0\xCE\xC4";

struct LayoutCase {
  const char* name;
  std::string text;
  int maxWidth;
  std::vector<std::string> lines;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, BreaksAsTheTextBoxesDo) {
  EXPECT_EQ(linesOf(GetParam().text, GetParam().maxWidth), GetParam().lines);
}

// In 13 * 8 = 104 pixels, "abc def" takes 7 cells or 91 pixels and the next word no longer fits,
// so the line ends at the space. At 5 pixels even one 26-pixel character is too wide, yet each
// line takes one, so the layout still advances.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"Empty", "", 100, {}},
        LayoutCase{"FitsOnOneLine", "abc def", 200, {"abc def"}},
        LayoutCase{"BreaksAtTheLastSpace", "abc def ghi", 13 * 8, {"abc def", "ghi"}},
        LayoutCase{"SpacesAtTheBreakAreDropped", "abc    def", 13 * 5, {"abc", "def"}},
        LayoutCase{"LongWordIsCutWhereItOverflows", "abcdefgh", 13 * 3, {"abc", "def", "gh"}},
        LayoutCase{"BetweenTwoByteCharacters", zhongWen + zhongWen, 26 * 3,
                   {zhongWen + "\xD6\xD0", "\xCE\xC4"}},
        LayoutCase{"BeforeATwoByteCharacterAfterAWord", "ab" + zhongWen, 13 * 3,
                   {"ab", zhongWen.substr(0, 2), zhongWen.substr(2)}},
        LayoutCase{"LineEnds", "ab\ncd\r\nef\rg", 200, {"ab", "cd", "ef", "g"}},
        LayoutCase{"EmptyLinesCount", "a\n\nb", 200, {"a", "", "b"}},
        LayoutCase{"LeadingSpacesKept", "  ab", 200, {"  ab"}},
        LayoutCase{"EndsAtNul", std::string("ab\0cd", 5), 200, {"ab"}},
        LayoutCase{"AmpersandIsPlain", "a&b", 200, {"a&b"}},
        LayoutCase{"NarrowBoxStillOneCharacterALine", zhongWen, 5,
                   {zhongWen.substr(0, 2), zhongWen.substr(2)}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TextLayoutTest, WidthsCountCellsAndSkipStrayBytes) {
  // A stray 0x80, a lead byte without a trail byte at the end: no width, no character.
  std::string text = "a\x80" + zhongWen + "\xD6";
  std::vector<TextLine> lines = layoutText(text, 400, 13);
  ASSERT_EQ(lines.size(), 1u);
  // The a gives 13 and the two characters 26 each.
  EXPECT_EQ(lines[0].width, 13 + 52);
  EXPECT_EQ(gbkCharAt(text, 1).halfCells, 0);
  EXPECT_EQ(gbkCharAt(text, 2).length, 2u);
  EXPECT_EQ(gbkCharAt(text, text.size() - 1).halfCells, 0);
  // A lead byte followed by a byte that cannot trail it stands alone and is skipped.
  EXPECT_EQ(gbkCharAt(std::string("\xD6\x20"), 0).halfCells, 0);
}

}  // namespace
}  // namespace orvane
