// Writes the small seeds that cannot be written by hand as text: pictures of every layout the
// readers know, a save image and zip campaigns. Usage: fuzz_seeds DIR (makes DIR/picture,
// DIR/save_image and DIR/zip).
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/fleet.h"
#include "data/save_record.h"
#include "platform/gbk.h"
#include "test_bmp.h"
#include "zip_writer.h"

int main(int argc, char** argv) {
  using namespace orvane;
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  struct Picture {
    const char* name;
    int bitCount, headerSize;
    std::uint32_t compression;
    std::array<std::uint32_t, 4> masks;
  };
  const Picture pictures[] = {
      {"p1", 1, 40, 0, {}},         {"p4", 4, 40, 0, {}},          {"p8", 8, 40, 0, {}},
      {"p8_os2", 8, 12, 0, {}},     {"p16", 16, 40, 0, {}},        {"p24", 24, 124, 0, {}},
      {"p24_os2", 24, 64, 0, {}},   {"p32", 32, 108, 0, {}},       {"p64", 64, 40, 0, {}},
      {"p565", 16, 40, 3, {0xF800, 0x07E0, 0x001F, 0}},
      {"p111110", 32, 40, 3, {0xFFE00000, 0x001FFC00, 0x000003FF, 0}},
  };
  for (const Picture& p : pictures) {
    testing::BmpLayout layout;
    layout.width = 7;
    layout.height = 5;
    layout.bitCount = p.bitCount;
    layout.headerSize = p.headerSize;
    layout.compression = p.compression;
    layout.masks = p.masks;
    layout.pixel = [](int x, int y) { return static_cast<std::uint32_t>(x * 0x250000 + y * 0x3300 + 0xFF); };
    testing::writeFile(dir / "picture" / (std::string(p.name) + ".bmp"), testing::makeBmp(layout));
  }
  // Run-length pictures: RLE8 and RLE4 runs, a literal run, a move, line and picture ends.
  for (int bits : {8, 4}) {
    testing::BmpLayout layout;
    layout.width = 8;
    layout.height = 4;
    layout.bitCount = bits;
    std::vector<unsigned char> bytes = testing::makeBmp(layout);
    const std::size_t pixelsAt = bytes[10] | (bytes[11] << 8);
    bytes.resize(pixelsAt);
    bytes[30] = bits == 8 ? 1 : 2;
    for (unsigned char b : {3, 1, 0, 3, 5, 6, 7, 0, 0, 0, 2, 1, 1, 8, 2, 0, 0, 0, 1})
      bytes.push_back(b);
    testing::writeFile(dir / "picture" / ("rle" + std::to_string(bits) + ".bmp"), bytes);
  }
  Fleet fleet;
  fleet.newCampaign();
  const SaveRecord image = encodeSaveRecord(fleet);
  testing::writeFile(dir / "save_image" / "new_campaign.dat",
                     std::vector<unsigned char>(image.begin(), image.end()));
  // Zips: plain names, GBK and flagged UTF-8 names, a campaign one folder down, a bad name.
  const std::vector<std::vector<testing::ZipEntry>> zips = {
      {{"SIN/main.sin", "story"}, {"BMP/LOGO.BMP", "BM"}},
      {{"SIN/" + utf8ToGbk("星空.sin"), "gbk"}, {"BMP/星空.bmp", "utf8", true}},
      {{"Campaign/", ""}, {"Campaign/SIN/main.sin", "m"}, {"Campaign/MAP/MAP1.DAT", "map"}},
      {{"SIN/../x", "outside"}, {"sin/MAIN.sin", "dup"}, {"SIN/main.sin", "enc", false, true}},
  };
  for (std::size_t i = 0; i < zips.size(); ++i) {
    const std::string bytes = testing::zipBytes(zips[i]);
    testing::writeFile(dir / "zip" / ("campaign" + std::to_string(i) + ".zip"),
                       std::vector<unsigned char>(bytes.begin(), bytes.end()));
  }
  return 0;
}
