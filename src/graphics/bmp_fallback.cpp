#include "graphics/bmp_fallback.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "graphics/bitmap_file.h"

// stb_image's implementation lives here, and only its BMP reader: pictures reach it from
// memory, after the headers have been checked and rewritten.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

namespace orvane {

namespace {

constexpr std::size_t fileHeaderBytes = 14;
constexpr std::size_t plainInfoBytes = 40;
constexpr std::uint32_t biRgb = 0, biBitfields = 3, biAlphaBitfields = 6;

std::uint32_t u32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void put16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

int bitsSet(std::uint32_t v) {
  int n = 0;
  for (; v != 0; v &= v - 1) ++n;
  return n;
}

// A channel wider than 8 bits keeps its top 8: the decoder then reads the 8 bits that the
// game's 32-bit surfaces can show.
std::uint32_t narrowMask(std::uint32_t mask) {
  while (bitsSet(mask) > 8) mask &= mask - 1;  // drops the lowest set bit
  return mask;
}

// 64-bit pixels hold linear-light channels as signed 2.13 fixed point (8192 is full).
// The game shows sRGB, so each value is encoded with the sRGB curve once, into a table.
unsigned char linearToSrgb(std::int16_t value) {
  static const std::array<unsigned char, 8193> table = [] {
    std::array<unsigned char, 8193> t{};
    for (int i = 0; i <= 8192; ++i) {
      double c = i / 8192.0;
      double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
      t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(std::lround(s * 255.0));
    }
    return t;
  }();
  return table[static_cast<std::size_t>(std::clamp<int>(value, 0, 8192))];
}

struct SourceLayout {
  std::uint32_t infoSize = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bitCount = 0;
  std::uint32_t compression = biRgb;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue, for bit-field pixels
  std::size_t tableStart = 0;
  std::size_t tableEntryBytes = 4;
};

bool readLayout(const unsigned char* data, std::size_t size, SourceLayout& s) {
  if (size < fileHeaderBytes + 16) return false;
  const unsigned char* info = data + fileHeaderBytes;
  s.infoSize = u32(info);
  if (s.infoSize == 12) {  // OS/2 1.x: 16-bit sizes, 3-byte colour table entries
    s.width = static_cast<std::int16_t>(u16(info + 4));
    s.height = static_cast<std::int16_t>(u16(info + 6));
    s.bitCount = u16(info + 10);
    s.tableStart = fileHeaderBytes + 12;
    s.tableEntryBytes = 3;
    return true;
  }
  if (s.infoSize < 16 || s.infoSize > 4096) return false;
  s.width = static_cast<std::int32_t>(u32(info + 4));
  s.height = static_cast<std::int32_t>(u32(info + 8));
  s.bitCount = u16(info + 14);
  if (s.infoSize >= 20) {
    if (size < fileHeaderBytes + 20) return false;
    s.compression = u32(info + 16);
  }
  // OS/2 2.x headers (16 to 64 bytes, but not Windows' 40, 52 and 56) use 3 and 4 for
  // Huffman and RLE24 coding, which nothing decodes.
  const bool os2 = s.infoSize < 40 || s.infoSize == 64;
  if (os2 && s.compression != biRgb) return false;
  s.tableStart = fileHeaderBytes + s.infoSize;
  if (s.compression == biBitfields || s.compression == biAlphaBitfields) {
    // Masks follow a 40-byte header, or sit inside a longer one.
    std::size_t at = s.infoSize >= 52 ? fileHeaderBytes + 40 : s.tableStart;
    if (size < at + 12) return false;
    for (std::size_t i = 0; i < 3; ++i) s.masks[i] = narrowMask(u32(data + at + 4 * i));
    if (s.infoSize < 52) s.tableStart += s.compression == biAlphaBitfields ? 16 : 12;
    if (s.bitCount != 16 && s.bitCount != 32) return false;
    return true;
  }
  return s.compression == biRgb;
}

std::size_t rowBytes(std::int64_t width, int bitCount) {
  return static_cast<std::size_t>(((width * bitCount + 31) / 32) * 4);
}

// The file rewritten for stb_image: "BM", a 40-byte header, masks when there are bit fields,
// a colour table of 4-byte entries, then the pixel rows, 64-bit ones turned into 32-bit.
bool rewriteForDecoder(const unsigned char* data, std::size_t size, std::size_t pixelOffset,
                       const SourceLayout& s, std::vector<unsigned char>& out) {
  const bool paletted = s.bitCount == 1 || s.bitCount == 4 || s.bitCount == 8;
  if (!paletted && s.bitCount != 16 && s.bitCount != 24 && s.bitCount != 32 && s.bitCount != 64)
    return false;
  const bool bitfields = s.compression != biRgb;
  const int outBits = s.bitCount == 64 ? 32 : s.bitCount;
  const std::uint32_t tableEntries = paletted ? 1u << s.bitCount : 0;
  const std::uint32_t offset = static_cast<std::uint32_t>(
      fileHeaderBytes + plainInfoBytes + (bitfields ? 12 : 0) + tableEntries * 4);
  const std::int64_t absHeight = std::llabs(static_cast<std::int64_t>(s.height));
  const std::size_t inRow = rowBytes(s.width, s.bitCount);
  const std::size_t outRow = rowBytes(s.width, outBits);

  out.clear();
  out.reserve(offset + outRow * static_cast<std::size_t>(absHeight));
  out.push_back('B');
  out.push_back('M');
  put32(out, 0);
  put32(out, 0);
  put32(out, offset);
  put32(out, plainInfoBytes);
  put32(out, static_cast<std::uint32_t>(s.width));
  put32(out, static_cast<std::uint32_t>(s.height));
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(outBits));
  put32(out, bitfields ? biBitfields : biRgb);
  for (int i = 0; i < 5; ++i) put32(out, i == 3 ? tableEntries : 0);
  if (bitfields)
    for (std::uint32_t mask : s.masks) put32(out, mask);

  // Colour table: the entries the file has room for before its pixels, the rest black.
  for (std::uint32_t i = 0; i < tableEntries; ++i) {
    std::size_t at = s.tableStart + i * s.tableEntryBytes;
    const bool present = at + s.tableEntryBytes <= std::min(pixelOffset, size);
    for (int c = 0; c < 3; ++c) out.push_back(present ? data[at + static_cast<std::size_t>(c)] : 0);
    out.push_back(0);
  }

  // Pixel rows, as many as the file holds; missing bytes are zero.
  for (std::int64_t row = 0; row < absHeight; ++row) {
    std::size_t from = pixelOffset + static_cast<std::size_t>(row) * inRow;
    std::size_t have = from < size ? std::min(inRow, size - from) : 0;
    std::size_t start = out.size();
    if (s.bitCount != 64) {
      out.insert(out.end(), data + from, data + from + have);
      out.resize(start + outRow, 0);
      continue;
    }
    out.resize(start + outRow, 0);
    for (std::size_t x = 0; x < static_cast<std::size_t>(s.width) && (x + 1) * 8 <= have; ++x) {
      const unsigned char* px = data + from + x * 8;
      for (std::size_t c = 0; c < 3; ++c)  // blue, green, red
        out[start + x * 4 + c] = linearToSrgb(static_cast<std::int16_t>(u16(px + 2 * c)));
      int alpha = std::clamp<int>(static_cast<std::int16_t>(u16(px + 6)), 0, 8192);
      out[start + x * 4 + 3] = static_cast<unsigned char>((alpha * 255 + 4096) / 8192);
    }
  }
  return true;
}

}  // namespace

SurfacePtr decodeBmpFallback(const unsigned char* data, std::size_t size, std::size_t pixelOffset) {
  SourceLayout layout;
  if (data == nullptr || !readLayout(data, size, layout) ||
      !pictureSizeAllowed(layout.width, layout.height))
    return nullptr;
  std::vector<unsigned char> rewritten;
  if (!rewriteForDecoder(data, size, pixelOffset, layout, rewritten)) return nullptr;

  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(rewritten.data(), static_cast<int>(rewritten.size()), &w,
                                          &h, &channels, 4);
  if (pixels == nullptr) return nullptr;
  SurfacePtr result(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (result) {
    for (int y = 0; y < h; ++y) {
      std::copy_n(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4,
                  static_cast<std::size_t>(w) * 4,
                  static_cast<unsigned char*>(result->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(result->pitch));
    }
  }
  stbi_image_free(pixels);
  return result;
}

}  // namespace orvane
