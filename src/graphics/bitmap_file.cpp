#include "graphics/bitmap_file.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/game_files.h"

namespace orvane {

namespace {

// Larger files are treated like files that do not fit in memory: as missing.
constexpr std::size_t maxBmpFileBytes = 128u << 20;

constexpr std::size_t fileHeaderBytes = 14;

std::uint32_t u32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct HeaderFields {
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative for top-down rows
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t pixelOffset = 0;
  std::uint32_t infoSize = 0;
};

void put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Where the pixels follow the headers and a full colour table (2, 16 or 256 entries): the
// game's own reading of every file.
std::uint32_t pixelsAfterTable(const HeaderFields& h) {
  std::uint32_t entries = h.bitCount == 1 ? 2 : h.bitCount == 4 ? 16 : h.bitCount == 8 ? 256 : 0;
  std::uint32_t entryBytes = h.infoSize == 12 ? 3 : 4;
  std::uint32_t masks = (h.compression == 3 && h.infoSize == 40) ? 12 : 0;
  return static_cast<std::uint32_t>(fileHeaderBytes) + h.infoSize + masks + entries * entryBytes;
}

bool readHeader(const unsigned char* data, std::size_t size, HeaderFields& h) {
  if (size < fileHeaderBytes + 4) return false;
  h.pixelOffset = u32(data + 10);
  std::uint32_t infoSize = u32(data + fileHeaderBytes);
  h.infoSize = infoSize;
  const unsigned char* info = data + fileHeaderBytes;
  if (infoSize == 12) {  // the old core header: 16-bit sizes
    if (size < fileHeaderBytes + 12) return false;
    h.width = static_cast<std::int16_t>(u16(info + 4));
    h.height = static_cast<std::int16_t>(u16(info + 6));
    h.bitCount = u16(info + 10);
    return true;
  }
  if (infoSize < 20 || size < fileHeaderBytes + 20) return false;
  h.width = static_cast<std::int32_t>(u32(info + 4));
  h.height = static_cast<std::int32_t>(u32(info + 8));
  h.bitCount = u16(info + 14);
  h.compression = u32(info + 16);
  return true;
}

}  // namespace

BmpPicture decodeBmp(const unsigned char* data, std::size_t size) {
  BmpPicture result;
  result.status = BmpStatus::Malformed;
  HeaderFields h;
  if (data == nullptr || !readHeader(data, size, h)) return result;

  std::int64_t absHeight = std::llabs(h.height);
  // The surface takes the picture's width and height as 16-bit values. A picture no surface
  // can hold is refused before it is decoded: a header of a few bytes may claim 30000 x 30000
  // pixels, and decoding those only to fail held the game for seconds at each load.
  if (h.width <= 0 || h.width > 32767 || absHeight == 0 || absHeight > 32767 ||
      !gameSurfaceFits(static_cast<int>(h.width), static_cast<int>(absHeight))) {
    result.status = BmpStatus::BadSize;
    return result;
  }
  // The game looked at neither the signature nor the pixel offset, and SDL needs both: a
  // file lacking them gets a copy with the signature and, when the offset points into the
  // headers, the place where the game found the pixels.
  std::vector<unsigned char> mended;
  const bool badSignature = data[0] != 'B' || data[1] != 'M';
  if (badSignature || h.pixelOffset < fileHeaderBytes + h.infoSize) {
    mended.assign(data, data + size);
    mended[0] = 'B';
    mended[1] = 'M';
    if (h.pixelOffset < fileHeaderBytes + h.infoSize) {
      h.pixelOffset = pixelsAfterTable(h);
      put32(mended.data() + 10, h.pixelOffset);
    }
    data = mended.data();
  }
  // A file cut short is read into a zero-filled block as big as its picture, so the rows it
  // lacks come out black rather than the picture being lost. A picture that would need more
  // bytes than any file the game reads is not padded out.
  constexpr std::uint32_t biRgb = 0, biBitfields = 3;
  if (h.compression == biRgb || h.compression == biBitfields) {
    std::uint64_t rowBytes = ((static_cast<std::uint64_t>(h.width) * h.bitCount + 31) / 32) * 4;
    const std::uint64_t needed = static_cast<std::uint64_t>(h.pixelOffset) + rowBytes * absHeight;
    if (needed > size) {
      if (needed > maxBmpFileBytes) return result;
      if (data != mended.data()) mended.assign(data, data + size);
      mended.resize(static_cast<std::size_t>(needed), 0);
      data = mended.data();
      size = mended.size();
    }
  }

  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr) return result;
  SurfacePtr decoded(SDL_LoadBMP_RW(rw, 1));
  if (!decoded) return result;

  SurfacePtr picture = makeGameSurface(decoded->w, decoded->h);
  if (!picture) {
    result.status = BmpStatus::BadSize;
    return result;
  }
  // A plain copy: the picture's own alpha (32-bit files) is not blended in.
  SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(decoded.get(), nullptr, picture.get(), nullptr) != 0) return result;

  result.status = BmpStatus::Ok;
  result.info.width = decoded->w;
  result.info.height = decoded->h;
  result.info.bitCount = h.bitCount;
  result.surface = std::move(picture);
  return result;
}

BmpPicture readBmpFile(const GameFiles* files, std::string_view gamePath) {
  if (files == nullptr) return {};
  auto bytes = files->readAll(gamePath, maxBmpFileBytes);
  if (!bytes) return {};
  return decodeBmp(bytes->data(), bytes->size());
}

}  // namespace orvane
