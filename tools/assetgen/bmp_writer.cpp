/*
 * Turns an Image into the bytes of an uncompressed BMP and stores them on disk. Both encoders
 * build the whole file in memory: putHeaders first, then the colour table if the depth has one,
 * then the rows from the last to the first. writeBmp picks the encoder by depth and takes an empty
 * byte vector to mean that the colours did not fit, so an encoder must never return one for a
 * picture it could encode. Headers go through put16 and put32, low byte first whatever the host's
 * byte order.
 */
#include "bmp_writer.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace orvane::assetgen {

namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dpi

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// Rounds a row up to the next multiple of four. A width of 5 at 24 bits gives 15 raw bytes, and
// (15 + 3) & ~3 is 16, so each row ends in one byte of padding.
std::uint32_t rowBytes(int width, int bitsPerPixel) {
  std::uint32_t raw = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) / 8;
  return (raw + 3) & ~3u;
}

void putHeaders(std::vector<std::uint8_t>& out, const Image& img, int bitsPerPixel, std::uint32_t paletteEntries) {
  std::uint32_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes + 4 * paletteEntries;
  std::uint32_t imageBytes = rowBytes(img.width(), bitsPerPixel) * static_cast<std::uint32_t>(img.height());
  out.push_back('B');
  out.push_back('M');
  put32(out, pixelOffset + imageBytes);
  put16(out, 0);
  put16(out, 0);
  put32(out, pixelOffset);
  put32(out, kInfoHeaderBytes);
  put32(out, static_cast<std::uint32_t>(img.width()));
  put32(out, static_cast<std::uint32_t>(img.height()));  // positive: bottom-up rows
  put16(out, 1);                                          // planes
  put16(out, static_cast<std::uint16_t>(bitsPerPixel));
  put32(out, 0);  // BI_RGB
  put32(out, imageBytes);
  put32(out, kPixelsPerMetre);
  put32(out, kPixelsPerMetre);
  put32(out, paletteEntries);
  put32(out, 0);  // all colours important
}

std::uint32_t key(Rgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

}  // namespace

std::vector<std::uint8_t> encodeBmp24(const Image& img) {
  std::vector<std::uint8_t> out;
  putHeaders(out, img, 24, 0);
  std::uint32_t pad = rowBytes(img.width(), 24) - static_cast<std::uint32_t>(img.width()) * 3;
  for (int y = img.height() - 1; y >= 0; --y) {
    for (int x = 0; x < img.width(); ++x) {
      Rgb c = img.at(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    out.insert(out.end(), pad, 0);
  }
  return out;
}

std::vector<std::uint8_t> encodeBmp8(const Image& img) {
  std::map<std::uint32_t, std::uint8_t> index;
  std::vector<Rgb> palette;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      Rgb c = img.at(x, y);
      if (index.count(key(c))) continue;
      // Tested before the insertion, so the 256th colour still gets index 255 and only a 257th
      // gives up; its index would wrap to 0 in the cast below.
      if (palette.size() == 256) return {};
      index[key(c)] = static_cast<std::uint8_t>(palette.size());
      palette.push_back(c);
    }
  }
  // Fills the unused entries with black. The table then takes 1024 bytes and the pixels start at
  // 14 + 40 + 1024 = 1078, as putHeaders announces.
  palette.resize(256);
  std::vector<std::uint8_t> out;
  putHeaders(out, img, 8, 256);
  for (Rgb c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  std::uint32_t pad = rowBytes(img.width(), 8) - static_cast<std::uint32_t>(img.width());
  for (int y = img.height() - 1; y >= 0; --y) {
    // The first pass has entered every colour of the picture, so this lookup never inserts a new
    // one.
    for (int x = 0; x < img.width(); ++x) out.push_back(index[key(img.at(x, y))]);
    out.insert(out.end(), pad, 0);
  }
  return out;
}

bool writeBmp(const std::filesystem::path& path, const Image& img, int bitsPerPixel) {
  std::vector<std::uint8_t> bytes = bitsPerPixel == 8 ? encodeBmp8(img) : encodeBmp24(img);
  if (bytes.empty()) {
    std::fprintf(stderr, "%s: more than 256 colours for an 8-bit picture\n", path.string().c_str());
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace orvane::assetgen
