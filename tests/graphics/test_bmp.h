#pragma once
// Writes small BMP files for the tests, field by field.
#include <array>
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
  int bitCount = 24;        // 1, 4, 8, 16, 24, 32 or 64
  bool topDown = false;
  // 40, 52, 56, 108 (version 4) or 124 (version 5); OS/2's 12, 16 or 64.
  int headerSize = 40;
  // 0: plain pixels (16-bit ones are 5-5-5); 3: bit fields, with `masks` (red, green, blue,
  // alpha) after a 40-byte header or inside a longer one.
  std::uint32_t compression = 0;
  std::array<std::uint32_t, 4> masks{};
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

// An 8-bit channel value in a field of `mask`'s bits: rounded down to fewer bits, or widened
// by repeating its bits.
inline std::uint32_t packChannel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0, bits = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  while (shift + bits < 32 && ((mask >> (shift + bits)) & 1) != 0) ++bits;
  std::uint32_t v = bits <= 8 ? value >> (8 - bits) : 0;
  for (int filled = 0; bits > 8 && filled < bits; filled += 8)
    v |= bits - filled >= 8 ? value << (bits - filled - 8) : value >> (8 - (bits - filled));
  return (v << shift) & mask;
}

inline std::vector<unsigned char> makeBmp(const BmpLayout& s) {
  const bool paletted = s.bitCount <= 8;
  const bool os2Core = s.headerSize == 12;
  const int entryBytes = os2Core ? 3 : 4;
  const int colours = paletted ? (s.paletteSize >= 0 ? s.paletteSize : 1 << s.bitCount) : 0;
  const int rowBytes = ((s.width * s.bitCount + 31) / 32) * 4;
  const int maskBytes = s.compression == 3 && s.headerSize == 40 ? 12 : 0;
  const std::uint32_t offset = 14 + s.headerSize + maskBytes + colours * entryBytes;
  const std::uint32_t total = offset + rowBytes * s.height;
  std::array<std::uint32_t, 4> masks = s.masks;
  if (s.compression == 0 && s.bitCount == 16) masks = {0x7C00, 0x03E0, 0x001F, 0};

  std::vector<unsigned char> out;
  out.push_back('B');
  out.push_back('M');
  put32(out, total);
  put32(out, 0);
  put32(out, offset);
  put32(out, s.headerSize);
  const int height = s.topDown ? -s.height : s.height;
  if (os2Core) {
    put16(out, static_cast<std::uint32_t>(s.width));
    put16(out, static_cast<std::uint32_t>(height));
  } else {
    put32(out, static_cast<std::uint32_t>(s.width));
    put32(out, static_cast<std::uint32_t>(height));
  }
  put16(out, 1);
  put16(out, s.bitCount);
  if (s.headerSize >= 40) {
    put32(out, s.compression);
    put32(out, rowBytes * s.height);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, paletted ? colours : 0);
    put32(out, 0);
  }
  while (out.size() < 14u + s.headerSize) {
    // Later Windows headers: masks, colour space "sRGB", the rest zero. OS/2's: all zero.
    std::size_t at = out.size() - 14;
    if (s.headerSize != 64 && at >= 40 && at < 56) {
      put32(out, s.masks[(at - 40) / 4]);
    } else if (s.headerSize >= 108 && at == 56) {
      put32(out, 0x73524742);
    } else {
      out.push_back(0);
    }
  }
  if (maskBytes != 0)
    for (int i = 0; i < 3; ++i) put32(out, s.masks[static_cast<std::size_t>(i)]);
  for (int i = 0; i < colours; ++i) {
    std::uint32_t c = s.paletteColour(i);
    out.push_back(static_cast<unsigned char>(c));
    out.push_back(static_cast<unsigned char>(c >> 8));
    out.push_back(static_cast<unsigned char>(c >> 16));
    if (!os2Core) out.push_back(0);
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
        case 16:
        case 32:
          if (s.compression == 3 || s.bitCount == 16) {
            std::uint32_t packed = packChannel(v >> 16 & 0xFF, masks[0]) |
                                   packChannel(v >> 8 & 0xFF, masks[1]) |
                                   packChannel(v & 0xFF, masks[2]) | masks[3];
            for (int b = 0; b < s.bitCount / 8; ++b)
              row[x * s.bitCount / 8 + b] = static_cast<unsigned char>(packed >> (8 * b));
            break;
          }
          [[fallthrough]];
        case 24: {
          int bytes = s.bitCount / 8;
          row[x * bytes] = static_cast<unsigned char>(v);
          row[x * bytes + 1] = static_cast<unsigned char>(v >> 8);
          row[x * bytes + 2] = static_cast<unsigned char>(v >> 16);
          break;
        }
        case 64:
          // Linear-light 2.13 fixed point, blue, green, red, alpha; each 8-bit channel c is
          // written as c * 8192 / 255 (no curve: tests pick 0, 128 and 255).
          for (int c = 0; c < 4; ++c) {
            std::uint32_t byte = c == 3 ? 255 : (v >> (8 * c)) & 0xFF;
            std::uint32_t fixed = (byte * 8192 + 127) / 255;
            row[x * 8 + c * 2] = static_cast<unsigned char>(fixed);
            row[x * 8 + c * 2 + 1] = static_cast<unsigned char>(fixed >> 8);
          }
          break;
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
