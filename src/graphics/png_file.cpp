/*
 * Turns an SDL surface into PNG bytes in memory and hands them to writeFileWhole. encodePng first
 * copies the picture onto a black 24-bit surface, then has SDL_image write that surface into a
 * small SDL_RWops made of the callbacks here. Those callbacks share one std::string, owned by
 * encodePng and reached through the stream's data1 pointer, so the string has to outlive the
 * stream.
 */
#include "graphics/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "platform/whole_file.h"

namespace orvane {

namespace {

// An SDL_RWops that appends what SDL_image writes to a string, so the bytes reach the disk
// through writeFileWhole like every other file.
std::string& sinkOf(SDL_RWops* ops) {
  return *static_cast<std::string*>(ops->hidden.unknown.data1);
}

// SDL counts written objects, not bytes, so a full write returns count; a smaller number would be
// taken as a failed write.
size_t appendToSink(SDL_RWops* ops, const void* data, size_t size, size_t count) {
  sinkOf(ops).append(static_cast<const char*>(data), size * count);
  return count;
}

Sint64 sinkSize(SDL_RWops* ops) { return static_cast<Sint64>(sinkOf(ops).size()); }

// Only "where am I" is answered: the encoder writes straight through.
Sint64 tellSink(SDL_RWops* ops, Sint64 offset, int whence) {
  if (offset == 0 && whence == RW_SEEK_CUR) return sinkSize(ops);
  return SDL_SetError("PNG output cannot seek");
}

// Frees only the stream; the string behind data1 belongs to encodePng, which returns it
// afterwards.
int closeSink(SDL_RWops* ops) {
  SDL_FreeRW(ops);
  return 0;
}

}  // namespace

std::optional<std::string> encodePng(const SDL_Surface* picture, int width, int height,
                                     std::string& error) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgb(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24),
      &SDL_FreeSurface);
  if (!rgb) {
    error = SDL_GetError();
    return std::nullopt;
  }
  SDL_FillRect(rgb.get(), nullptr, 0);
  if (picture != nullptr) {
    // A plain copy whatever the picture's blend mode, which is put back afterwards.
    auto* source = const_cast<SDL_Surface*>(picture);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    // Cut to the smaller of both sizes: a 100 x 80 picture asked for at 120 x 80 leaves 20 black
    // columns on the right.
    SDL_Rect area{0, 0, std::min(picture->w, width), std::min(picture->h, height)};
    const bool copied = SDL_BlitSurface(source, &area, rgb.get(), nullptr) == 0;
    SDL_SetSurfaceBlendMode(source, mode);
    if (!copied) {
      error = SDL_GetError();
      return std::nullopt;
    }
  }
  std::string bytes;
  SDL_RWops* sink = SDL_AllocRW();
  if (sink == nullptr) {
    error = SDL_GetError();
    return std::nullopt;
  }
  sink->type = SDL_RWOPS_UNKNOWN;
  sink->hidden.unknown.data1 = &bytes;
  sink->size = sinkSize;
  sink->seek = tellSink;
  sink->read = nullptr;
  sink->write = appendToSink;
  sink->close = closeSink;
  // The 1 makes SDL_image close the sink through closeSink, so freeing it here as well would free
  // it twice.
  if (IMG_SavePNG_RW(rgb.get(), sink, 1) != 0) {
    error = IMG_GetError();
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> writePngFile(const SDL_Surface& picture,
                                        const std::filesystem::path& file) {
  std::string error;
  const auto bytes = encodePng(&picture, picture.w, picture.h, error);
  // The two optionals read in opposite ways: an empty one from encodePng is a failure, an empty
  // one returned from here is success.
  if (!bytes) return file.string() + ": cannot make the picture: " + error;
  return writeFileWhole(file, *bytes);
}

}  // namespace orvane
