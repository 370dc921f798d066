// Pictures in every layout drawing programs write, the size limits, and how much of a file
// is read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/display.h"
#include "platform/game_files.h"
#include "surface_pixels.h"
#include "test_bmp.h"

namespace orvane {
namespace {

using testing::BmpLayout;
using testing::colourAt;
using testing::makeBmp;
using testing::TempDataDir;
using testing::writeFile;

// What an 8-bit channel value comes back as after a trip through a field of `bits` bits:
// narrower fields keep the top bits and widen them again by repeating them.
std::uint32_t throughField(std::uint32_t value, int bits) {
  if (bits >= 8) return value;
  std::uint32_t v = value >> (8 - bits), out = 0;
  int filled = 0;
  for (; filled < 8; filled += bits) out = (out << bits) | v;
  return out >> (filled - 8);
}

int maskBits(std::uint32_t mask) {
  int n = 0;
  for (; mask != 0; mask &= mask - 1) ++n;
  return n;
}

// Colours for 64-bit pictures: every channel 0, 128 or 255, the values the sRGB check knows.
std::uint32_t linearSampleColour(int x, int y) {
  static const std::uint32_t levels[] = {0x00, 0x80, 0xFF};
  int i = y * 5 + x;
  return levels[i % 3] << 16 | levels[(i / 3) % 3] << 8 | levels[(i / 9) % 3];
}

// Colours chosen so every pixel differs: 0xRRGGBB.
std::uint32_t sampleColour(int x, int y) {
  static const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000,
                                          0x80C040, 0x123456, 0xFEDCBA, 0x0F0F0F, 0xA0A0A0,
                                          0x10E0F0, 0x777777, 0x3399CC, 0xCC9933, 0x808080};
  return colours[(y * 5 + x) % 15];
}

struct LayoutCase {
  const char* name;
  int bitCount;
  int headerSize;
  std::uint32_t compression;
  std::array<std::uint32_t, 4> masks;  // red, green, blue, alpha
};

class BitmapLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BitmapLayoutTest, EveryPixelShowsItsColour) {
  const LayoutCase c = GetParam();
  BmpLayout layout;
  layout.width = 5;  // odd, so rows carry padding
  layout.height = 3;
  layout.bitCount = c.bitCount;
  layout.headerSize = c.headerSize;
  layout.compression = c.compression;
  layout.masks = c.masks;
  const bool paletted = c.bitCount <= 8;
  auto colourOf = c.bitCount == 64 ? linearSampleColour : sampleColour;
  layout.pixel = [&](int x, int y) {
    return paletted ? static_cast<std::uint32_t>(y * 5 + x) : colourOf(x, y);
  };
  layout.paletteColour = [](int i) { return sampleColour(i % 5, (i / 5) % 3); };
  std::vector<unsigned char> bytes = makeBmp(layout);

  BmpPicture picture = decodeBmp(bytes.data(), bytes.size());
  ASSERT_EQ(picture.status, BmpStatus::Ok) << c.name;
  EXPECT_EQ(picture.info, (BitmapInfo{5, 3, static_cast<std::uint16_t>(c.bitCount)})) << c.name;

  std::array<int, 3> bits{8, 8, 8};
  if (c.compression == 3) {
    for (std::size_t i = 0; i < 3; ++i) bits[i] = maskBits(c.masks[i]);
  } else if (c.bitCount == 16) {
    bits = {5, 5, 5};
  }
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const std::uint32_t colour = colourOf(x, y);
      const std::uint32_t got = colourAt(picture.surface.get(), x, y);
      for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        std::uint32_t channel = (colour >> shift) & 0xFF;
        // Linear light shown through the sRGB curve: 0 -> 0, 128 -> 188, 255 -> 255.
        if (c.bitCount == 64 && channel == 0x80) channel = 188;
        const int fieldBits = bits[static_cast<std::size_t>(i)];
        // Decoders widen narrow fields by repeating bits or by scaling (SDL's full 6-bit
        // green is 254): a step or two apart, never at 0.
        const int slack = fieldBits < 8 && channel != 0 ? 2 : 0;
        const int want = static_cast<int>(throughField(channel, fieldBits));
        const int have = static_cast<int>((got >> shift) & 0xFF);
        EXPECT_LE(std::abs(have - want), slack)
            << c.name << " pixel " << x << "," << y << " channel " << i << ": " << have << " vs " << want;
      }
    }
  }
}

constexpr std::array<std::uint32_t, 4> noMasks{};

INSTANTIATE_TEST_SUITE_P(
    Layouts, BitmapLayoutTest,
    ::testing::Values(
        LayoutCase{"rgb555", 16, 40, 0, noMasks},
        LayoutCase{"rgb565", 16, 40, 3, {0xF800, 0x07E0, 0x001F, 0}},
        LayoutCase{"argb1555", 16, 108, 3, {0x7C00, 0x03E0, 0x001F, 0x8000}},
        LayoutCase{"argb4444", 16, 124, 3, {0x0F00, 0x00F0, 0x000F, 0xF000}},
        LayoutCase{"rgb444 at odd places", 16, 40, 3, {0x7800, 0x03C0, 0x001E, 0}},
        LayoutCase{"rgb2-3-10 (bgr order)", 16, 40, 3, {0x0003, 0x001C, 0xFFE0, 0}},
        LayoutCase{"bgra8888", 32, 40, 3, {0x0000FF00, 0x00FF0000, 0xFF000000, 0}},
        LayoutCase{"8-bit masks off byte boundaries", 32, 40, 3, {0x7F800000, 0x007F8000, 0x00007F80, 0}},
        LayoutCase{"10-10-10-2", 32, 124, 3, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}},
        LayoutCase{"11-11-10", 32, 40, 3, {0xFFE00000, 0x001FFC00, 0x000003FF, 0}},
        LayoutCase{"6-17-5 in a 52-byte header", 32, 52, 3, {0xFC000000, 0x03FFFE00, 0x000001F0, 0}},
        LayoutCase{"56-byte header", 32, 56, 3, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
        LayoutCase{"64-bit", 64, 40, 0, noMasks}, LayoutCase{"64-bit version 5", 64, 124, 0, noMasks},
        LayoutCase{"OS/2 1.x 8-bit", 8, 12, 0, noMasks},
        LayoutCase{"OS/2 1.x 24-bit", 24, 12, 0, noMasks},
        LayoutCase{"OS/2 2.x short header 24-bit", 24, 16, 0, noMasks},
        LayoutCase{"OS/2 2.x short header 4-bit", 4, 16, 0, noMasks},
        LayoutCase{"OS/2 2.x full header 8-bit", 8, 64, 0, noMasks},
        LayoutCase{"OS/2 2.x full header 24-bit", 24, 64, 0, noMasks}));

// Bytes this process has read from files so far.
std::uint64_t bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// A file of `size` bytes that starts with `head`; the rest is a hole that costs no disk.
void writeSparseFile(const std::filesystem::path& path, const std::vector<unsigned char>& head,
                     std::uint64_t size) {
  writeFile(path, head);
  std::filesystem::resize_file(path, size);
}

TEST(BitmapSizeLimits, ClaimsBeyondTheLimitsAreRefusedForEveryCompression) {
  struct Claim {
    int width, height;
  };
  // 8192 either way and 16 M pixels at most; a top-down picture counts its height the same.
  for (Claim claim : {Claim{8193, 1}, Claim{1, 8193}, Claim{1, -8193}, Claim{4097, 4097},
                      Claim{5000, 5000}, Claim{8000, 8000}, Claim{8192, 2049}}) {
    for (std::uint32_t compression : {0u, 1u, 2u, 3u}) {
      BmpLayout layout;
      layout.width = 1;
      layout.height = 1;
      layout.bitCount = compression == 1 ? 8 : compression == 2 ? 4 : compression == 3 ? 32 : 24;
      layout.compression = compression == 3 ? 3 : 0;
      layout.masks = {0xFF0000, 0xFF00, 0xFF, 0};
      std::vector<unsigned char> bytes = makeBmp(layout);
      // Header of a few bytes, claiming the size; the pixels it has are a token few.
      for (int i = 0; i < 4; ++i) {
        bytes[18 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(claim.width) >> (8 * i));
        bytes[22 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(claim.height) >> (8 * i));
        bytes[30 + i] = static_cast<unsigned char>(compression >> (8 * i));
      }
      BmpPicture picture = decodeBmp(bytes.data(), bytes.size());
      EXPECT_EQ(picture.status, BmpStatus::BadSize)
          << claim.width << " x " << claim.height << " compression " << compression;
      EXPECT_FALSE(picture.surface);
    }
  }
  EXPECT_TRUE(pictureSizeAllowed(8192, 2048));
  EXPECT_TRUE(pictureSizeAllowed(2048, -8192));
  EXPECT_TRUE(pictureSizeAllowed(1, 1));
  EXPECT_FALSE(pictureSizeAllowed(0, 5));
  EXPECT_FALSE(pictureSizeAllowed(-5, 5));
  EXPECT_FALSE(pictureSizeAllowed(5, 0));
}

TEST(BitmapFileReading, AHugeFileIsReadOnlyAsFarAsItsPictureNeeds) {
  TempDataDir dir;
  GameFiles files{dir.path(), dir.path() / "SAVE"};
  BmpLayout layout;
  layout.width = 4;
  layout.height = 3;
  layout.pixel = [](int x, int y) { return 0x102030u * static_cast<std::uint32_t>(x + y + 1); };
  // 200 MB: a small picture followed by a long tail, as an editor that never truncates might
  // leave it. It loads, and the tail is never read.
  writeSparseFile(dir.path() / "BMP" / "BIG.BMP", makeBmp(layout), 200ull << 20);
  std::uint64_t before = bytesReadSoFar();
  BmpPicture picture = readBmpFile(&files, "BMP\\BIG.BMP");
  std::uint64_t read = bytesReadSoFar() - before;
  ASSERT_EQ(picture.status, BmpStatus::Ok);
  EXPECT_EQ(colourAt(picture.surface.get(), 3, 2), 0x102030u * 6);
  EXPECT_LT(read, 1u << 20);

  // The same length claiming a picture beyond the limits: refused after its headers.
  // (Its headers only: a 1 x 1 picture's, claiming 5000 x 5000.)
  std::vector<unsigned char> claim = makeBmp(BmpLayout{});
  claim.resize(54);
  for (int at : {18, 22}) {
    claim[static_cast<std::size_t>(at)] = 5000 & 0xFF;
    claim[static_cast<std::size_t>(at) + 1] = 5000 >> 8;
  }
  writeSparseFile(dir.path() / "BMP" / "CLAIM.BMP", claim, 200ull << 20);
  ::testing::internal::CaptureStderr();
  before = bytesReadSoFar();
  EXPECT_EQ(readBmpFile(&files, "BMP\\CLAIM.BMP").status, BmpStatus::BadSize);
  read = bytesReadSoFar() - before;
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(read, 64u << 10);
  EXPECT_NE(err.find("CLAIM.BMP"), std::string::npos) << err;
}

class FallbackDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.create(800, 600, 64));
    display.setGameFiles(&files);
    display.setMessageHandler([this](const std::string& text) { messages.push_back(text); });
  }
  TempDataDir dir;
  GameFiles files{dir.path(), dir.path() / "SAVE"};
  Display display;
  std::vector<std::string> messages;
};

TEST_F(FallbackDisplayTest, PictureOnlyTheFallbackReadsKeepsBlueTransparent) {
  // 11-11-10 masks: SDL has no such format. Left half pure blue, right half orange.
  BmpLayout layout;
  layout.width = 6;
  layout.height = 2;
  layout.bitCount = 32;
  layout.compression = 3;
  layout.masks = {0xFFE00000, 0x001FFC00, 0x000003FF, 0};
  layout.pixel = [](int x, int) { return x < 3 ? 0x0000FFu : 0xFF8000u; };
  writeFile(dir.path() / "BMP" / "ODD.BMP", makeBmp(layout));
  ASSERT_TRUE(display.loadBitmap(1, "BMP\\ODD.BMP"));
  ASSERT_TRUE(display.createSurface(2, 6, 2, keyBlue));
  display.fillSurface(2, 0x00FF00);
  display.copyKeyed(2, 0, 0, Rect{0, 0, 6, 2}, 1);
  EXPECT_EQ(colourAt(display.surface(2), 1, 1), 0x00FF00u);  // blue: the colour key
  EXPECT_EQ(colourAt(display.surface(2), 4, 1), 0xFF8000u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(FallbackDisplayTest, RefusedPicturesAreNamedOnStderr) {
  BmpLayout layout;
  layout.width = 8;
  layout.height = 8;
  layout.pixel = [](int, int) { return 0x123456u; };
  writeFile(dir.path() / "BMP" / "OLD.BMP", makeBmp(layout));
  // Pixels said to be JPEG: nothing here decodes them.
  layout.compression = 4;
  writeFile(dir.path() / "BMP" / "JPEG.BMP", makeBmp(layout));
  layout.compression = 0;
  layout.width = 9000;
  std::vector<unsigned char> wide = makeBmp(layout);
  wide.resize(200);
  writeFile(dir.path() / "BMP" / "WIDE.BMP", wide);
  ASSERT_TRUE(display.loadBitmap(0, "BMP\\OLD.BMP"));

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(display.loadBitmap(0, "BMP\\JPEG.BMP"));
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("JPEG.BMP"), std::string::npos) << err;
  EXPECT_EQ(colourAt(display.surface(0), 7, 7), 0x123456u);  // the slot keeps its picture
  EXPECT_TRUE(messages.empty());

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(display.loadBitmap(0, "BMP\\WIDE.BMP"));
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("WIDE.BMP"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  // The box keeps the game's own words.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Surface \xB3\xF5\xCA\xBC\xBB\xAF\xCA\xA7\xB0\xDC\xA1\xA3");

  // A missing picture is passed over silently.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(display.loadBitmap(0, "BMP\\NONE.BMP"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace orvane
