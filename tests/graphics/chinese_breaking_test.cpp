// Chinese line breaking: no line begins with closing punctuation and none ends with opening
// punctuation; the break moves back and the text flows on. The original breaking stays as it
// was. Texts are written in UTF-8 and laid out as GBK, in 26-pixel cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/text_layout.h"
#include "platform/gbk.h"

namespace orvane {
namespace {

constexpr int kCell = 26;

// The lines of a text as UTF-8, and for each line where its characters land (left-aligned:
// the pixel column of each character's cell), so both the break and the positions are seen.
struct Laid {
  std::vector<std::string> lines;
  std::vector<std::vector<int>> columns;
  std::vector<int> widths;
};

Laid lay(const std::string& utf8, int cells, LineBreaking breaking) {
  const std::string gbk = utf8ToGbk(utf8);
  Laid out;
  for (const TextLine& line : layoutText(gbk, cells * kCell, kCell / 2, breaking)) {
    out.lines.push_back(gbkToUtf8(std::string_view(gbk).substr(line.begin, line.end - line.begin)));
    std::vector<int> columns;
    int x = 0;
    for (std::size_t i = line.begin; i < line.end;) {
      const GbkChar ch = gbkCharAt(gbk, i);
      columns.push_back(x);
      x += ch.halfCells * kCell / 2;
      i += ch.length;
    }
    out.columns.push_back(columns);
    out.widths.push_back(x);
  }
  return out;
}

struct BreakCase {
  const char* name;
  const char* text;
  int cells;
  std::vector<std::string> original;
  std::vector<std::string> chinese;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class ChineseBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(ChineseBreaking, MovesTheBreakOnlyWherePunctuationWouldStandAlone) {
  const BreakCase& c = GetParam();
  EXPECT_EQ(lay(c.text, c.cells, LineBreaking::Original).lines, c.original);
  const Laid chinese = lay(c.text, c.cells, LineBreaking::Chinese);
  EXPECT_EQ(chinese.lines, c.chinese);
  // Every line holds something, starts at the box's left edge and fits in it.
  for (std::size_t line = 0; line < chinese.lines.size(); ++line) {
    const std::vector<int>& columns = chinese.columns[line];
    ASSERT_FALSE(columns.empty()) << "line " << line;
    EXPECT_EQ(columns.front(), 0);
    EXPECT_LE(chinese.widths[line], std::max(c.cells * kCell, kCell)) << "line " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChineseBreaking,
    ::testing::Values(
        BreakCase{"FullStopAtTheBreak", "一二三四。五六", 4, {"一二三四", "。五六"}, {"一二三", "四。五六"}},
        BreakCase{"CommaAtTheBreak", "一二三四，五", 4, {"一二三四", "，五"}, {"一二三", "四，五"}},
        BreakCase{"ExclamationThenMoreLines", "一二三四！五六七八九", 4, {"一二三四", "！五六七", "八九"},
                  {"一二三", "四！五六", "七八九"}},
        BreakCase{"ClosingQuoteAtTheBreak", "“一二三”四", 4, {"“一二三", "”四"}, {"“一二", "三”四"}},
        BreakCase{"OpeningQuoteAtTheLineEnd", "一二三“四”五", 4, {"一二三“", "四”五"}, {"一二三", "“四”五"}},
        BreakCase{"OpeningBracketAtTheLineEnd", "一二三（四）", 4, {"一二三（", "四）"}, {"一二三", "（四）"}},
        BreakCase{"TwoClosingMarksTogether", "一二三。”四", 4, {"一二三。", "”四"}, {"一二", "三。”四"}},
        BreakCase{"TwoOpeningMarksTogether", "一二（“三", 4, {"一二（“", "三"}, {"一二", "（“三"}},
        BreakCase{"Ellipsis", "一二三……", 4, {"一二三…", "…"}, {"一二", "三……"}},
        BreakCase{"PunctuationInsideALineStays", "一，二三四五", 4, {"一，二三", "四五"}, {"一，二三", "四五"}},
        BreakCase{"NoPunctuation", "一二三四五六", 4, {"一二三四", "五六"}, {"一二三四", "五六"}},
        BreakCase{"LineEndsAreTheAuthors", "一二\n。三", 4, {"一二", "。三"}, {"一二", "。三"}},
        BreakCase{"ALineIsNeverLeftEmpty", "。。", 1, {"。", "。"}, {"。", "。"}},
        BreakCase{"AfterAWordOfLetters", "ab一二，", 3, {"ab一二", "，"}, {"ab一", "二，"}},
        BreakCase{"ClosingMarkAfterLetters", "abcd一，", 3, {"abcd一", "，"}, {"abcd", "一，"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace orvane
