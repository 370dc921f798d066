/*
 * Builds small BMP files in memory with makeBmp and checks what comes back, first from decodeBmp
 * alone and then through a Display that loads files from a temporary game directory. The decoder
 * tests compare single pixels, the reported info and the status across bit depths, row orders,
 * header sizes and damaged input. The display tests share a fixture that records message texts, so
 * they can tell a silent refusal from one that is shown. They also check what a failed load does
 * to a slot that already holds a picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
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

// A picture whose every pixel says where it is: colour 0xRRGGBB with R = x * 40, G = y * 50.
std::uint32_t positionColour(int x, int y) {
  // The constant 0x20 in blue keeps even (0, 0) apart from the black of missing pixels. In the 5 x
  // 3 pictures the largest value is (4, 2): 160 and 100, giving 0xA06420, so no channel spills
  // into its neighbour.
  return static_cast<std::uint32_t>(((x * 40) << 16) | ((y * 50) << 8) | 0x20);
}

// One file layout to try: bits per pixel, row order in the file and size of the info header in
// bytes.
struct DepthCase {
  int bitCount;
  bool topDown;
  int headerSize;
};

class BitmapDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BitmapDepthTest, EveryPixelLandsWhereTheFileSays) {
  const DepthCase c = GetParam();
  BmpLayout layout;
  layout.width = 5;  // odd, so rows carry padding
  layout.height = 3;
  layout.bitCount = c.bitCount;
  layout.topDown = c.topDown;
  layout.headerSize = c.headerSize;
  const bool paletted = c.bitCount <= 8;
  // 2, 16 or 256 palette entries for 1, 4 or 8 bits. The cap at 8 keeps the shift valid for 24 and
  // 32 bits, where the result goes unused.
  const int colours = 1 << std::min(c.bitCount, 8);
  // Paletted files: the index says where, the table turns it into that position's colour.
  layout.pixel = [&](int x, int y) {
    return paletted ? static_cast<std::uint32_t>((y * 5 + x) % colours) : positionColour(x, y);
  };
  // Undoes y * 5 + x: index 7 is position (2, 1), so its entry holds 0x503220.
  layout.paletteColour = [](int i) { return positionColour(i % 5, i / 5); };
  std::vector<unsigned char> bytes = makeBmp(layout);

  BmpPicture picture = decodeBmp(bytes.data(), bytes.size());
  // Must stop the test on failure, since the loop below reads the surface.
  ASSERT_EQ(picture.status, BmpStatus::Ok);
  EXPECT_EQ(picture.info.width, 5);
  EXPECT_EQ(picture.info.height, 3);
  EXPECT_EQ(picture.info.bitCount, c.bitCount);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      std::uint32_t want = positionColour(x, y);
      if (paletted) {
        // Wraps as the written index did. With 1 bit, pixel (3, 2) has 13 % 2 = 1 and so shows the
        // colour of position (1, 0); with 4 or 8 bits the 15 positions never wrap.
        int index = (y * 5 + x) % colours;
        want = positionColour(index % 5, index / 5);
      }
      EXPECT_EQ(colourAt(picture.surface.get(), x, y), want) << x << "," << y;
    }
  }
}

// Depths 4, 8, 24 and 32 run in both row orders, 1 bit only bottom-up. The last two cases have
// longer headers, which push the colour table or the pixels further into the file.
INSTANTIATE_TEST_SUITE_P(Depths, BitmapDepthTest,
                         ::testing::Values(DepthCase{1, false, 40}, DepthCase{4, false, 40},
                                           DepthCase{8, false, 40}, DepthCase{24, false, 40},
                                           DepthCase{32, false, 40}, DepthCase{4, true, 40},
                                           DepthCase{8, true, 40}, DepthCase{24, true, 40},
                                           DepthCase{32, true, 40}, DepthCase{8, false, 108},
                                           DepthCase{24, false, 124}));

TEST(BitmapFileTest, EightBitFileWithShortColourTableShowsItsPicture) {
  BmpLayout layout;
  layout.width = 4;
  layout.height = 2;
  layout.bitCount = 8;
  layout.paletteSize = 3;
  layout.paletteColour = [](int i) { return std::uint32_t{0x112233} * static_cast<std::uint32_t>(i + 1); };
  // Indices stay within the three entries: column 3 wraps to entry 0, so it must look like column
  // 0.
  layout.pixel = [](int x, int) { return static_cast<std::uint32_t>(x % 3); };
  std::vector<unsigned char> bytes = makeBmp(layout);
  BmpPicture picture = decodeBmp(bytes.data(), bytes.size());
  ASSERT_EQ(picture.status, BmpStatus::Ok);
  EXPECT_EQ(colourAt(picture.surface.get(), 0, 0), 0x112233u);
  EXPECT_EQ(colourAt(picture.surface.get(), 1, 1), 0x224466u);
  EXPECT_EQ(colourAt(picture.surface.get(), 2, 0), 0x336699u);
  EXPECT_EQ(colourAt(picture.surface.get(), 3, 1), 0x112233u);
}

TEST(BitmapFileTest, SignatureAndPixelOffsetAreNotNeeded) {
  // The game found the pixels after the headers and a full colour table, whatever the file
  // header said.
  for (int bitCount : {8, 24}) {
    BmpLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.bitCount = bitCount;
    layout.pixel = [](int x, int y) { return static_cast<std::uint32_t>(x + 3 * y + 1); };
    layout.paletteColour = [](int i) { return static_cast<std::uint32_t>(0x010203 * i); };
    std::vector<unsigned char> bytes = makeBmp(layout);
    bytes[0] = 'X';
    bytes[1] = 'Y';
    // Bytes 10 to 13 are the file header's offset to the pixels; zero would point at the start of
    // the file.
    for (int i = 10; i < 14; ++i) bytes[i] = 0;
    BmpPicture picture = decodeBmp(bytes.data(), bytes.size());
    ASSERT_EQ(picture.status, BmpStatus::Ok) << bitCount;
    // Pixel (1, 1) is written as 1 + 3 * 1 + 1 = 5: a palette index at 8 bits, giving 0x050A0F,
    // and the colour 0x000005 itself at 24 bits.
    const std::uint32_t want = bitCount == 8 ? 0x010203u * 5 : 5u;  // pixel (1, 1)
    EXPECT_EQ(colourAt(picture.surface.get(), 1, 1), want) << bitCount;
  }
}

TEST(BitmapFileTest, BrokenFilesAreRefused) {
  BmpLayout layout;
  layout.width = 40;
  layout.height = 40;
  std::vector<unsigned char> whole = makeBmp(layout);

  // 20 bytes hold the 14-byte file header and end inside the info header's width field.
  std::vector<unsigned char> headerOnly(whole.begin(), whole.begin() + 20);
  EXPECT_EQ(decodeBmp(headerOnly.data(), headerOnly.size()).status, BmpStatus::Malformed);
  // Bytes that are no picture at all announce an impossible size.
  std::vector<unsigned char> garbage(200, 0x5A);
  EXPECT_EQ(decodeBmp(garbage.data(), garbage.size()).status, BmpStatus::BadSize);
  EXPECT_EQ(decodeBmp(nullptr, 0).status, BmpStatus::Malformed);

  // A size that does not fit the surfaces' 16-bit sizes, announced by a tiny file.
  layout.width = 40000;
  layout.height = 1;
  std::vector<unsigned char> wide = makeBmp(layout);
  // Nearly all of the 120000-byte row is gone, yet the answer has to be BadSize: the claimed size
  // decides, not the missing pixels.
  wide.resize(200);
  EXPECT_EQ(decodeBmp(wide.data(), wide.size()).status, BmpStatus::BadSize);
}

TEST(BitmapFileTest, FileCutShortShowsItsMissingRowsBlack) {
  // Rows are stored bottom-up, 120 bytes each: the last 100 bytes of the file are the top
  // row from its seventh pixel on.
  BmpLayout layout;
  layout.width = 40;
  layout.height = 40;
  layout.pixel = [](int, int) { return 0x123456u; };
  std::vector<unsigned char> whole = makeBmp(layout);
  std::vector<unsigned char> cut(whole.begin(), whole.end() - 100);

  BmpPicture picture = decodeBmp(cut.data(), cut.size());
  ASSERT_EQ(picture.status, BmpStatus::Ok);
  EXPECT_EQ(picture.info, (BitmapInfo{40, 40, 24}));
  EXPECT_EQ(colourAt(picture.surface.get(), 0, 0), 0x123456u);
  // The top row keeps 20 of its 120 bytes: six whole pixels and two bytes of the seventh. Column 7
  // is the first with nothing left, so the half-stored column 6 is not tested. Row 1 lies earlier
  // in the file and is complete.
  EXPECT_EQ(colourAt(picture.surface.get(), 7, 0), 0u);
  EXPECT_EQ(colourAt(picture.surface.get(), 39, 0), 0u);
  EXPECT_EQ(colourAt(picture.surface.get(), 39, 1), 0x123456u);
}

// A display with its own temporary game directory. Member order matters: files is built from dir,
// and display, which is handed a pointer to files, is declared after it and so destroyed before
// it.
class LoadBitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a display.
    ASSERT_TRUE(display.create(800, 600, 64));
    display.setGameFiles(&files);
    // Texts are collected instead of shown, so a test can assert both that a message came and that
    // none did.
    display.setMessageHandler([this](const std::string& text) { messages.push_back(text); });
  }
  void writePicture(const std::string& name, int w, int h, std::uint32_t colour) {
    BmpLayout layout;
    layout.width = w;
    layout.height = h;
    layout.pixel = [colour](int, int) { return colour; };
    writeFile(dir.path() / "BMP" / name, makeBmp(layout));
  }

  TempDataDir dir;
  GameFiles files{dir.path(), dir.path() / "SAVE"};
  Display display;
  std::vector<std::string> messages;
};

TEST_F(LoadBitmapTest, LoadsIntoTheSlotWithItsSizeAndBlueKey) {
  writePicture("title.bmp", 30, 20, 0x0000FF);
  // The file was written as title.bmp, so this also checks that the lookup ignores case and
  // accepts a backslash as separator.
  ASSERT_TRUE(display.loadBitmap(0, "BMP\\TITLE.BMP"));
  EXPECT_EQ(display.slotInfo(0), (BitmapInfo{30, 20, 24}));
  ASSERT_TRUE(display.createSurface(1, 30, 20, keyBlue));
  // Green underneath makes the result visible: blue copied without regard to the key would replace
  // it.
  display.fillSurface(1, 0x00FF00);
  display.copyKeyed(1, 0, 0, Rect{0, 0, 30, 20}, 0);  // all blue: nothing shows
  EXPECT_EQ(colourAt(display.surface(1), 5, 5), 0x00FF00u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(LoadBitmapTest, MissingFileLeavesTheSlotAsItWas) {
  writePicture("A.BMP", 30, 20, 0xABCDEF);
  ASSERT_TRUE(display.loadBitmap(0, "BMP\\A.BMP"));
  // Comparing the pointer later shows that the slot still holds the same surface, not a reloaded
  // copy.
  const SDL_Surface* before = display.surface(0);

  EXPECT_FALSE(display.loadBitmap(0, "BMP\\NONE.BMP"));
  // A name that climbs out of the game directory gets the same treatment as a missing file: false,
  // no message, slot untouched.
  EXPECT_FALSE(display.loadBitmap(0, "BMP\\..\\..\\etc\\passwd"));

  EXPECT_EQ(display.surface(0), before);
  EXPECT_EQ(colourAt(display.surface(0), 29, 19), 0xABCDEFu);
  EXPECT_EQ(display.slotInfo(0), (BitmapInfo{30, 20, 24}));
  EXPECT_TRUE(messages.empty());  // passed over silently
}

TEST_F(LoadBitmapTest, PictureTooLargeForASurfaceShowsTheSurfaceMessage) {
  BmpLayout layout;
  layout.width = 40000;
  layout.height = 1;
  std::vector<unsigned char> bytes = makeBmp(layout);
  writeFile(dir.path() / "BMP" / "WIDE.BMP", bytes);
  writePicture("OLD.BMP", 8, 8, 0x123456);
  // Slot 5 is filled first so that the check below means something: unlike a missing file, a
  // picture that is too large empties the slot.
  ASSERT_TRUE(display.loadBitmap(5, "BMP\\OLD.BMP"));
  EXPECT_FALSE(display.loadBitmap(5, "BMP\\WIDE.BMP"));
  EXPECT_FALSE(display.loaded(5));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Surface \xB3\xF5\xCA\xBC\xBB\xAF\xCA\xA7\xB0\xDC\xA1\xA3");  // Surface 初始化失败。
}

TEST_F(LoadBitmapTest, FrameTilesAreReadOnceAndRetriedWhileMissing) {
  // FLM.BMP does not exist yet. The failed attempt must not count as loaded, or the next call
  // would not try again.
  display.loadFrameTiles();
  EXPECT_FALSE(display.frameTilesLoaded());
  EXPECT_FALSE(display.loaded(3));

  writePicture("FLM.BMP", 60, 60, 0x445566);
  display.loadFrameTiles();
  EXPECT_TRUE(display.frameTilesLoaded());
  EXPECT_EQ(display.slotInfo(3), (BitmapInfo{60, 60, 24}));

  // Once loaded, the file is not read again.
  writePicture("FLM.BMP", 80, 80, 0x778899);
  // The file is now 80 x 80, so a width of 60 and the old colour prove that the slot was left
  // alone.
  display.loadFrameTiles();
  EXPECT_EQ(display.surface(3)->w, 60);
  EXPECT_EQ(colourAt(display.surface(3), 0, 0), 0x445566u);
}

}  // namespace
}  // namespace orvane
