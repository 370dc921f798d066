#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(Gbk, ConvertsBothWays) {
  const std::string gbk = "\xB4\xD3\xCD\xB7\xBF\xAA\xCA\xBC";  // 从头开始
  EXPECT_EQ(gbkToUtf8(gbk), "从头开始");
  EXPECT_EQ(utf8ToGbk("从头开始"), gbk);
  EXPECT_EQ(gbkToUtf8("A&b"), "A&b");
}

TEST(Gbk, SkipsInvalidBytesInsteadOfFailing) {
  // 0xFF is never valid; a lone lead byte at the end is cut short.
  EXPECT_EQ(gbkToUtf8("a\xFF" "b\xB4"), "ab");
  EXPECT_EQ(gbkToUtf8(""), "");
}

}  // namespace
}  // namespace orvane
