// The generated pictures load with SDL's BMP loader at the sizes the game draws them, with the
// transparent blue exactly where it belongs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "data/text_tables.h"
#include "sample_data.h"

namespace orvane::testing {
namespace {

constexpr std::uint32_t kBlue = 0xFF0000FF;  // ARGB of RGB(0, 0, 255)

// A picture of the sample data as 32-bit ARGB pixels, with the depth its file declares.
struct LoadedPicture {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::uint32_t pixelOffset = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

std::uint32_t little32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool loadPicture(const std::string& name, LoadedPicture& out) {
  GameFiles files = sampleGameFiles();
  auto path = files.find("BMP\\" + name);
  auto bytes = files.readAll("BMP\\" + name, 16u << 20);
  if (!path || !bytes || bytes->size() < 54) return false;
  out.pixelOffset = little32(*bytes, 10);
  out.bitsPerPixel = (*bytes)[28] | ((*bytes)[29] << 8);
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(SDL_LoadBMP(path->string().c_str()),
                                                                   SDL_FreeSurface);
  if (!loaded) return false;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  if (!argb) return false;
  out.width = argb->w;
  out.height = argb->h;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
  }
  return true;
}

int countBlue(const LoadedPicture& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += p.at(x, y) == kBlue;
  return n;
}

struct Expected {
  std::string name;
  int width;
  int height;
  bool keyed;  // has transparent blue areas; all others must hold no pure blue at all
};

std::vector<Expected> expectedPictures() {
  std::vector<Expected> list = {
      {"LOGO.BMP", 800, 600, false},   {"TITLE.BMP", 800, 600, false},  {"FLM.BMP", 60, 60, false},
      {"UNIT.BMP", 80, 23 * 40, true}, {"space.bmp", 800, 600, false},  {"bridge.bmp", 800, 600, false},
      {"hangar.bmp", 800, 600, false}, {"station.bmp", 800, 600, false}, {"enemy.bmp", 800, 600, false},
      {"gauge.bmp", 800, 600, false},
  };
  for (int n = 1; n <= 5; ++n) list.push_back({"field" + std::to_string(n) + ".bmp", 800, 1200, false});
  // Portraits are laid at (540, 100) of a story picture, the cut corners left out.
  for (const char* who : {"koval", "sanna", "toth", "mirel", "halden", "pell", "vesna"})
    list.push_back({std::string("p_") + who + ".bmp", 240, 300, true});
  // Close-ups are drawn at (100, 10) of the attack scene, above the gauge at y 370.
  for (std::string_view name : unitPictureFiles) list.push_back({std::string(name), 600, 340, true});
  return list;
}

TEST(SamplePictures, LoadAtTheirSizesWithTheGamesPixelOffsets) {
  std::set<int> depths;
  for (const Expected& e : expectedPictures()) {
    SCOPED_TRACE(e.name);
    LoadedPicture p;
    ASSERT_TRUE(loadPicture(e.name, p)) << SDL_GetError();
    EXPECT_EQ(p.width, e.width);
    EXPECT_EQ(p.height, e.height);
    depths.insert(p.bitsPerPixel);
    // The game ignores the offset field: an 8-bit file's pixels follow a full colour table.
    EXPECT_EQ(p.pixelOffset, p.bitsPerPixel == 8 ? 14u + 40u + 1024u : 14u + 40u);
    int blue = countBlue(p, 0, 0, p.width, p.height);
    if (e.keyed) {
      EXPECT_GT(blue, 0);
      EXPECT_LT(blue, p.width * p.height);
    } else {
      EXPECT_EQ(blue, 0) << "pure blue would be a hole in a keyed copy";
    }
  }
  EXPECT_EQ(depths, (std::set<int>{8, 24}));
}

TEST(SamplePictures, UnitSheetHasTwoDifferentFramesForEveryPictureIndex) {
  LoadedPicture p;
  ASSERT_TRUE(loadPicture("UNIT.BMP", p));
  ASSERT_EQ(p.height, 23 * 40);
  for (int row = 0; row < 23; ++row) {
    int top = row * 40;
    for (int frame = 0; frame < 2; ++frame) {
      int left = frame * 40;
      EXPECT_EQ(p.at(left, top), kBlue) << "row " << row;
      EXPECT_LT(countBlue(p, left, top, left + 40, top + 40), 40 * 40 - 150) << "row " << row << " frame " << frame;
    }
    // The frames alternate on the map: most of the ship must change, not a few engine pixels,
    // or the player cannot see the units blink.
    int ship = 0, changed = 0;
    for (int y = top; y < top + 40; ++y)
      for (int x = 0; x < 40; ++x) {
        if (p.at(x, y) == kBlue) continue;
        ++ship;
        if (p.at(x, y) != p.at(x + 40, y)) ++changed;
      }
    EXPECT_GT(changed * 2, ship) << "row " << row << " blinks in " << changed << " of " << ship << " pixels";
  }
}

TEST(SamplePictures, FrameTilesFrameAWhitePanel) {
  LoadedPicture p;
  ASSERT_TRUE(loadPicture("FLM.BMP", p));
  // The inner side of each edge tile meets the white text area without a seam.
  for (auto [x, y] : {std::pair{30, 19}, {19, 30}, {40, 30}, {30, 40}}) EXPECT_EQ(p.at(x, y), 0xFFFFFFFFu);
  // Edge tiles repeat along the panel: each is the same across its length.
  for (int across = 0; across < 20; ++across) {
    for (int along = 0; along < 20; ++along) {
      EXPECT_EQ(p.at(20 + along, across), p.at(20, across));            // top
      EXPECT_EQ(p.at(20 + along, 40 + across), p.at(20, 40 + across));  // bottom
      EXPECT_EQ(p.at(across, 20 + along), p.at(across, 20));            // left
      EXPECT_EQ(p.at(40 + across, 20 + along), p.at(40 + across, 20));  // right
    }
  }
  EXPECT_NE(p.at(0, 0), 0xFFFFFFFFu);
}

TEST(SamplePictures, CloseUpsLeaveTheNameCornerDarkForWhiteText) {
  for (std::string_view name : unitPictureFiles) {
    LoadedPicture p;
    ASSERT_TRUE(loadPicture(std::string(name), p)) << name;
    int bright = 0;
    for (int y = 6; y < 100; ++y)
      for (int x = 6; x < 200; ++x) {
        std::uint32_t c = p.at(x, y);
        int luma = (((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF)) / 10;
        bright += luma > 120;
      }
    EXPECT_EQ(bright, 0) << name;
  }
}

}  // namespace
}  // namespace orvane::testing
