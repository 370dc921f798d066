#include "graphics/bitmap_file.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "graphics/bmp_fallback.h"
#include "platform/game_files.h"

namespace orvane {

namespace {

// The most bytes a picture within the size limits can need (64-bit pixels, with room for
// headers, masks and a colour table): no file is read further than this.
constexpr std::size_t maxBmpFileBytes = std::size_t{maxPicturePixels} * 8 + (1u << 20);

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
  // The shortest later header (OS/2's 16 bytes) stops before the compression field.
  if (infoSize < 16 || size < fileHeaderBytes + 16) return false;
  h.width = static_cast<std::int32_t>(u32(info + 4));
  h.height = static_cast<std::int32_t>(u32(info + 8));
  h.bitCount = u16(info + 14);
  if (infoSize >= 20) {
    if (size < fileHeaderBytes + 20) return false;
    h.compression = u32(info + 16);
  }
  return true;
}

}  // namespace

bool pictureSizeAllowed(std::int64_t width, std::int64_t height) {
  const std::int64_t absHeight = std::llabs(height);
  return width > 0 && width <= maxPictureSide && absHeight > 0 && absHeight <= maxPictureSide &&
         width * absHeight <= maxPicturePixels;
}

namespace {

// Where the pixel rows start: the file's offset, or, when it points into the headers, where
// the game found them.
std::uint64_t pixelStart(const HeaderFields& h) {
  return h.pixelOffset < fileHeaderBytes + h.infoSize ? pixelsAfterTable(h) : h.pixelOffset;
}

// The most bytes of the file that decoding can use, from what its header says; 0 when
// nothing can decode it. Run-length codes take at most 2 bytes per pixel, plus an end-of-line
// code per row and the end-of-picture code.
std::uint64_t bytesNeeded(const HeaderFields& h) {
  const std::uint64_t w = static_cast<std::uint64_t>(h.width);
  const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(h.height));
  std::uint64_t pixels = 0;
  switch (h.compression) {
    case 0:  // plain rows
    case 3:  // bit fields
    case 6:  // bit fields with alpha
      pixels = ((w * h.bitCount + 31) / 32) * 4 * rows;
      break;
    case 1:  // RLE8
    case 2:  // RLE4
      pixels = 2 * w * rows + 2 * rows + 2;
      break;
    default:
      return 0;
  }
  return pixelStart(h) + pixels;
}

}  // namespace

namespace {

// The first half of decoding: the file's bytes to a surface in whatever format the decoder
// gives. Nothing in it points into `data`, so the file's bytes can go before the conversion
// allocates again. When nothing comes out, `result` says why.
SurfacePtr decodeAsStored(const unsigned char* data, std::size_t size, BmpPicture& result) {
  result.status = BmpStatus::Malformed;
  HeaderFields h;
  if (data == nullptr || !readHeader(data, size, h)) {
    result.problem = "not a picture (header cut short)";
    return nullptr;
  }

  // The size a picture claims is checked before anything is allocated: a header of a few
  // bytes may claim 30000 x 30000 pixels, and decoding those only to fail held the game for
  // seconds at each load.
  if (!pictureSizeAllowed(h.width, h.height)) {
    result.status = BmpStatus::BadSize;
    result.problem = "picture size " + std::to_string(h.width) + " x " +
                     std::to_string(std::llabs(h.height)) + " is out of range";
    return nullptr;
  }
  const std::int64_t absHeight = std::llabs(h.height);
  if (bytesNeeded(h) == 0) {
    result.problem = "unknown compression " + std::to_string(h.compression);
    return nullptr;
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
      if (needed > maxBmpFileBytes) {
        result.problem = "cut short";
        return nullptr;
      }
      if (data != mended.data()) mended.assign(data, data + size);
      mended.resize(static_cast<std::size_t>(needed), 0);
      data = mended.data();
      size = mended.size();
    }
  }

  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr) return nullptr;
  SurfacePtr decoded(SDL_LoadBMP_RW(rw, 1));
  // SDL refuses some layouts that drawing programs write (masks off byte boundaries, some
  // 16-bit layouts, 64-bit pixels, unusual header sizes): another decoder reads those.
  if (!decoded) decoded = decodeBmpFallback(data, size, h.pixelOffset);
  if (!decoded) {
    result.problem = "cannot decode the picture";
    return nullptr;
  }
  result.info.width = decoded->w;
  result.info.height = decoded->h;
  result.info.bitCount = h.bitCount;
  return decoded;
}

// The second half: the decoded picture copied into the game's own format.
void convertToGameFormat(SurfacePtr decoded, BmpPicture& result) {
  SurfacePtr picture = makeGameSurface(decoded->w, decoded->h);
  if (!picture) {
    result.status = BmpStatus::BadSize;
    result.problem = "no surface can hold the picture";
    return;
  }
  // A plain copy: the picture's own alpha (32-bit files) is not blended in.
  SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(decoded.get(), nullptr, picture.get(), nullptr) != 0) {
    result.problem = "cannot convert the picture";
    return;
  }
  result.status = BmpStatus::Ok;
  result.surface = std::move(picture);
}

}  // namespace

BmpPicture decodeBmp(const unsigned char* data, std::size_t size) {
  BmpPicture result;
  if (SurfacePtr decoded = decodeAsStored(data, size, result))
    convertToGameFormat(std::move(decoded), result);
  return result;
}

namespace {

// Reads up to `count` bytes into `to`; how many arrived, or -1 when reading failed.
std::int64_t readUpTo(std::ifstream& in, unsigned char* to, std::size_t count) {
  in.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(count));
  if (in.bad()) return -1;
  return in.gcount();
}

BmpPicture readBmpBytes(std::ifstream& in) {
  // The headers come first: what the picture can need is known before its pixels are read,
  // so a huge file or a huge claimed size costs no more than its headers.
  constexpr std::size_t headBytes = 1024;
  unsigned char head[headBytes];
  const std::int64_t got = readUpTo(in, head, headBytes);
  if (got < 0) return {};
  std::size_t size = static_cast<std::size_t>(got);
  HeaderFields h;
  if (size < headBytes || !readHeader(head, size, h)) return decodeBmp(head, size);
  std::uint64_t limit = pictureSizeAllowed(h.width, h.height) ? bytesNeeded(h) : 0;
  limit = std::min<std::uint64_t>(limit, maxBmpFileBytes);
  if (limit <= headBytes) return decodeBmp(head, size);
  // One block for the whole file, left uninitialised: every byte used is read into it.
  auto bytes = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(limit));
  std::copy_n(head, size, bytes.get());
  const std::int64_t rest = readUpTo(in, bytes.get() + size, static_cast<std::size_t>(limit) - size);
  if (rest < 0) return {};
  // The file's bytes are let go before the picture is converted: a full-screen picture is
  // otherwise held three times over at the peak of loading it.
  BmpPicture result;
  SurfacePtr decoded = decodeAsStored(bytes.get(), size + static_cast<std::size_t>(rest), result);
  bytes.reset();
  if (decoded) convertToGameFormat(std::move(decoded), result);
  return result;
}

}  // namespace

BmpPicture readBmpFile(const GameFiles* files, std::string_view gamePath) {
  if (files == nullptr) return {};
  auto path = files->find(gamePath);
  if (!path) return {};
  std::ifstream in(*path, std::ios::binary);
  if (!in) return {};
  BmpPicture picture = readBmpBytes(in);
  if (picture.status == BmpStatus::Malformed || picture.status == BmpStatus::BadSize)
    std::cerr << "orvane: " << path->string() << ": " << picture.problem << '\n';
  return picture;
}

}  // namespace orvane
