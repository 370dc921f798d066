#pragma once
// Writes small BMP files for the tests, field by field.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace orvane::testing {

struct BmpLayout {
  int width = 4;
  int height = 3;
  int bitCount = 24;        // 1, 4, 8, 24 or 32
  bool topDown = false;
  int headerSize = 40;      // 40, 108 (version 4) or 124 (version 5)
  int paletteSize = -1;     // colours in the table; -1: all (2^bitCount) for paletted files
  // Colour (0xRRGGBB) of each pixel, row 0 at the top; paletted files use it as the index.
  std::function<std::uint32_t(int x, int y)> pixel = [](int, int) { return 0u; };
  // Colour table entries as 0xRRGGBB (paletted files).
  std::function<std::uint32_t(int index)> paletteColour = [](int i) {
    return static_cast<std::uint32_t>(i * 0x010101);
  };
};

inline void put16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
inline void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

inline std::vector<unsigned char> makeBmp(const BmpLayout& s) {
  const bool paletted = s.bitCount <= 8;
  const int colours = paletted ? (s.paletteSize >= 0 ? s.paletteSize : 1 << s.bitCount) : 0;
  const int rowBytes = ((s.width * s.bitCount + 31) / 32) * 4;
  const std::uint32_t offset = 14 + s.headerSize + colours * 4;
  const std::uint32_t total = offset + rowBytes * s.height;

  std::vector<unsigned char> out;
  out.push_back('B');
  out.push_back('M');
  put32(out, total);
  put32(out, 0);
  put32(out, offset);
  put32(out, s.headerSize);
  put32(out, static_cast<std::uint32_t>(s.width));
  put32(out, static_cast<std::uint32_t>(s.topDown ? -s.height : s.height));
  put16(out, 1);
  put16(out, s.bitCount);
  put32(out, 0);  // uncompressed
  put32(out, rowBytes * s.height);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, paletted ? colours : 0);
  put32(out, 0);
  while (out.size() < 14u + s.headerSize) {
    // Version 4 and 5 fields: no masks, colour space "sRGB", the rest zero.
    std::size_t at = out.size() - 14;
    if (at == 56) {
      put32(out, 0x73524742);
    } else {
      out.push_back(0);
    }
  }
  for (int i = 0; i < colours; ++i) {
    std::uint32_t c = s.paletteColour(i);
    out.push_back(static_cast<unsigned char>(c));
    out.push_back(static_cast<unsigned char>(c >> 8));
    out.push_back(static_cast<unsigned char>(c >> 16));
    out.push_back(0);
  }
  for (int fileRow = 0; fileRow < s.height; ++fileRow) {
    int y = s.topDown ? fileRow : s.height - 1 - fileRow;
    std::vector<unsigned char> row(static_cast<std::size_t>(rowBytes), 0);
    for (int x = 0; x < s.width; ++x) {
      std::uint32_t v = s.pixel(x, y);
      switch (s.bitCount) {
        case 1:
          if (v & 1) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
          break;
        case 4:
          row[x / 2] |= static_cast<unsigned char>((v & 0xF) << (x % 2 == 0 ? 4 : 0));
          break;
        case 8:
          row[x] = static_cast<unsigned char>(v);
          break;
        case 24:
        case 32: {
          int bytes = s.bitCount / 8;
          row[x * bytes] = static_cast<unsigned char>(v);
          row[x * bytes + 1] = static_cast<unsigned char>(v >> 8);
          row[x * bytes + 2] = static_cast<unsigned char>(v >> 16);
          break;
        }
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

inline void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh data folder for one test, removed afterwards.
class TempDataDir {
 public:
  TempDataDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("orvane-gfx-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path_ / "SAVE");
  }
  ~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path path_;
};

}  // namespace orvane::testing
