/*
 * Fills a backlog with story text, speech and choices, has it laid out as wrapped lines, and
 * drives the view that scrolls over them. Entries go in first, lines() wraps them to a width, and
 * open() hands the backlog to the view. The view's offset counts lines up from the newest, so 0 is
 * the end; an input moves that offset, closes the view or leaves it as it is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comfort/backlog.h"
#include "comfort/backlog_view.h"
#include "graphics/text_layout.h"

namespace orvane {
namespace {

constexpr int kWidth = 260;  // ten two-byte characters of 26 pixels
constexpr int kHalf = 13;

std::vector<std::string> texts(const std::vector<BacklogLine>& lines) {
  std::vector<std::string> out;
  for (const BacklogLine& l : lines) out.push_back(l.text);
  return out;
}

TEST(Backlog, KeepsOnlyTheNewest200InOrder) {
  Backlog backlog;
  for (int i = 0; i < 5000; ++i) backlog.addText("line " + std::to_string(i));
  ASSERT_EQ(backlog.entries().size(), Backlog::kCapacity);
  // The last of 5000 texts is number 4999, so the 200 kept start at 4800.
  EXPECT_EQ(backlog.entries().front().words, "line 4800");
  EXPECT_EQ(backlog.entries().back().words, "line 4999");
}

TEST(Backlog, SpeechChoicesAndTheItemTakenReadAsShown) {
  Backlog backlog;
  backlog.addSpeech("Koval", "Go.");
  backlog.addChoices("Which way?", {"left", "right"});
  backlog.addText("After.");
  // Items count from 1, so 2 is "right". The choice is still found although a text was added after
  // it.
  backlog.choiceTaken(2);
  backlog.choiceTaken(1);  // the choice is decided: nothing changes
  const std::vector<BacklogLine> lines = backlog.lines(400, kHalf);
  // An empty line separates entries. The two-byte mark and its two spaces fill the same four half
  // cells as the indent of "left", so the items stay aligned.
  EXPECT_EQ(texts(lines), (std::vector<std::string>{"Koval:Go.", "", "Which way?", "    left",
                                                     "\xA1\xFA  right", "", "After."}));
  EXPECT_EQ(lines[3].kind, BacklogLineKind::Choice);
  EXPECT_EQ(lines[4].kind, BacklogLineKind::Taken);
}

TEST(Backlog, AChoiceTakenOutOfRangeOrWithoutAChoiceChangesNothing) {
  Backlog backlog;
  backlog.choiceTaken(1);
  backlog.addChoices("Q", {"a"});
  backlog.choiceTaken(2);
  backlog.choiceTaken(0);
  // 0 stands for no item taken, which is why 0 cannot be a valid item number.
  EXPECT_EQ(backlog.entries().back().taken, 0);
}

TEST(Backlog, LongTextsWrapToTheWidthAndKeepEveryByte) {
  // Thirty-five 中 and a stray byte that is not GBK: wrapped as the scene wraps them.
  std::string text;
  for (int i = 0; i < 35; ++i) text += "\xD6\xD0";
  // Byte 10 falls between the fifth and sixth characters, so no pair is split.
  text.insert(10, "\x80");
  Backlog backlog;
  backlog.addText(text);
  const std::vector<BacklogLine> lines = backlog.lines(kWidth, kHalf);
  const std::vector<TextLine> scene = layoutText(text, kWidth, kHalf);
  ASSERT_EQ(lines.size(), scene.size());
  // Thirty-five characters at ten to a line need four lines, the last one partly filled.
  ASSERT_EQ(lines.size(), 4u);
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(scene[i].width, kWidth);
    joined += lines[i].text;
  }
  EXPECT_EQ(joined, text);
  EXPECT_EQ(backlog.entries().front().words, text);
}

// Opens a view on n one-line texts.
BacklogView viewOf(int n) {
  Backlog backlog;
  for (int i = 0; i < n; ++i) backlog.addText("t" + std::to_string(i));
  BacklogView view;
  // The backlog ends with this function, so the tests rely on the view needing only what open()
  // took from it.
  view.open(backlog);
  return view;
}

TEST(BacklogView, OpensAtTheNewestText) {
  BacklogView view = viewOf(30);  // 59 lines with the blank ones between
  EXPECT_TRUE(view.isOpen());
  EXPECT_EQ(view.offset(), 0);
  EXPECT_EQ(view.lines()[static_cast<std::size_t>(view.firstShown() + view.visibleLines() - 1)].text,
            "t29");
}

struct ScrollCase {
  // Also becomes the test's name, where GoogleTest accepts no spaces or punctuation.
  const char* name;
  int texts;
  std::vector<BacklogView::Input> inputs;
  bool open;
  int offset;
};

class BacklogScrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(BacklogScrolling, InputScrollsOrCloses) {
  const ScrollCase& c = GetParam();
  BacklogView view = viewOf(c.texts);
  for (BacklogView::Input input : c.inputs) view.handle(input);
  EXPECT_EQ(view.isOpen(), c.open);
  // The offset listed for a closing case is not checked.
  if (c.open) {
    EXPECT_EQ(view.offset(), c.offset);
  }
}

using In = BacklogView::Input;
// Thirty texts give 59 lines and the view shows 19, so the offset ends at 59 - 19 = 40: four pages
// up go 18, 36, then stop at 40. A page is 19 - 1 = 18 lines, which leaves one line in common, and
// a wheel notch is 3. At offset 0 the wheel down closes while the line down stays; PageDown closes
// even from offset 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, BacklogScrolling,
    ::testing::Values(
        ScrollCase{"WheelDownAtTheEndCloses", 30, {In::WheelDown}, false, 0},
        ScrollCase{"WheelUpThenDownComesBack", 30, {In::WheelUp, In::WheelUp, In::WheelDown}, true, 3},
        ScrollCase{"WheelDownPastTheEndAfterScrolling", 30, {In::WheelUp, In::WheelDown, In::WheelDown}, false, 0},
        ScrollCase{"LineDownAtTheEndStays", 30, {In::LineDown}, true, 0},
        ScrollCase{"ArrowsScrollByALine", 30, {In::LineUp, In::LineUp, In::LineDown}, true, 1},
        ScrollCase{"PageUpScrollsAPageLessOne", 30, {In::PageUp}, true, 18},
        ScrollCase{"ScrollingStopsAtTheOldest", 30, {In::PageUp, In::PageUp, In::PageUp, In::PageUp}, true, 59 - 19},
        ScrollCase{"AShortBacklogDoesNotScroll", 3, {In::WheelUp, In::PageUp}, true, 0},
        ScrollCase{"PageDownCloses", 30, {In::PageUp, In::PageDown}, false, 0},
        ScrollCase{"ClickCloses", 30, {In::Click}, false, 0},
        ScrollCase{"RightClickCloses", 30, {In::RightClick}, false, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BacklogView, AClosedViewTakesNoInput) {
  BacklogView view;
  // Scrolling up does not open the view by itself, and false tells the caller that the input is
  // still unused.
  EXPECT_FALSE(view.handle(In::WheelUp));
  EXPECT_FALSE(view.isOpen());
}

}  // namespace
}  // namespace orvane
