// The read marks in memory and their file: what goes in comes out, and every bad file is
// told apart from a good one without reading past its end.
#include <gtest/gtest.h>

#include <string>

#include "platform/fnv_hash.h"
#include "reading/read_mark_file.h"

namespace orvane {
namespace {

ReadMarks someMarks() {
  ReadMarks marks;
  marks.mark("SIN\\main.sin", 11, 1);
  marks.mark("SIN\\main.sin", 11, 9);
  marks.mark("SIN\\rep.sin", 22, 0);
  return marks;
}

// The file's bytes with its checksum made right again (a sound file with other fields).
std::string resealed(std::string bytes) {
  bytes.resize(bytes.size() - 8);
  const std::uint64_t sum = fnv1a64(bytes);
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((sum >> (8 * i)) & 0xFF));
  return bytes;
}

TEST(ReadMarksTest, MarksLinesPerScriptAndForgetsThemWhenTheScriptChanges) {
  ReadMarks marks;
  EXPECT_FALSE(marks.isRead("a", 1, 5));
  EXPECT_TRUE(marks.mark("a", 1, 5));
  EXPECT_FALSE(marks.mark("a", 1, 5));  // already read
  EXPECT_TRUE(marks.isRead("a", 1, 5));
  EXPECT_FALSE(marks.isRead("a", 1, 4));
  EXPECT_FALSE(marks.isRead("b", 1, 5));
  // The same name with other content: nothing of it was read, and marking starts afresh.
  EXPECT_FALSE(marks.isRead("a", 2, 5));
  EXPECT_TRUE(marks.mark("a", 2, 7));
  EXPECT_FALSE(marks.isRead("a", 2, 5));
  EXPECT_FALSE(marks.isRead("a", 1, 5));
  // Lines outside what the marks hold.
  EXPECT_FALSE(marks.mark("a", 2, -1));
  EXPECT_FALSE(marks.mark("a", 2, ReadMarks::kMaxLine));
  EXPECT_FALSE(marks.isRead("a", 2, 1 << 30));
}

TEST(ReadMarkFileTest, WhatIsWrittenReadsBack) {
  const ReadMarks marks = someMarks();
  const ReadMarksDecoded decoded = decodeReadMarks(encodeReadMarks(marks, "camp"), "camp");
  ASSERT_EQ(decoded.problem, ReadMarksDecoded::Problem::None) << decoded.why;
  EXPECT_EQ(decoded.marks, marks);
  EXPECT_TRUE(decoded.marks.isRead("SIN\\main.sin", 11, 9));

  const ReadMarksDecoded empty = decodeReadMarks(encodeReadMarks(ReadMarks{}, ""), "");
  EXPECT_EQ(empty.problem, ReadMarksDecoded::Problem::None);
  EXPECT_TRUE(empty.marks.empty());
}

TEST(ReadMarkFileTest, BadFilesCountAsNothingRead) {
  using Problem = ReadMarksDecoded::Problem;
  const std::string good = encodeReadMarks(someMarks(), "camp");
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
  std::string otherVersion = good;
  otherVersion[8] = 2;
  // A script count far past what the file holds, with a right checksum.
  std::string hugeCount = good;
  hugeCount[8 + 4 + 2 + 4] = '\x7f';
  // A name length past the end, checksum right.
  std::string longName = good;
  longName[8 + 4 + 2 + 4 + 4] = '\xff';
  longName[8 + 4 + 2 + 4 + 4 + 1] = '\x0f';

  const struct {
    const char* what;
    std::string bytes;
    Problem problem;
  } cases[] = {
      {"empty", "", Problem::Damaged},
      {"another file", "#\nText one\n", Problem::Damaged},
      {"magic only", std::string("ORVREAD\x1a", 8), Problem::Damaged},
      {"cut in the header", good.substr(0, 14), Problem::Damaged},
      {"cut in a script", good.substr(0, good.size() - 12), Problem::Damaged},
      {"one byte short", good.substr(0, good.size() - 1), Problem::Damaged},
      {"a byte changed", flipped, Problem::Damaged},
      {"bytes after it", good + "x", Problem::Damaged},
      {"trailing bytes resealed", resealed(good + std::string(8, '\0') + "12345678"),
       Problem::Damaged},
      {"a count past the end", resealed(hugeCount), Problem::Damaged},
      {"a name past the end", resealed(longName), Problem::Damaged},
      {"another version", otherVersion, Problem::OtherVersion},
      {"another campaign", encodeReadMarks(someMarks(), "elsewhere"), Problem::OtherCampaign},
  };
  for (const auto& c : cases) {
    const ReadMarksDecoded decoded = decodeReadMarks(c.bytes, "camp");
    EXPECT_EQ(decoded.problem, c.problem) << c.what;
    EXPECT_FALSE(decoded.why.empty()) << c.what;
    EXPECT_TRUE(decoded.marks.empty()) << c.what;
  }
}

}  // namespace
}  // namespace orvane
