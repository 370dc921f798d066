// The one PNG writer: what it writes reads back as the picture, opaque, black where the
// picture does not reach.
#include "graphics/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "../support/scratch_folder.h"

namespace orvane {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Decodes PNG bytes into ARGB8888, so that pixel() can read the result whatever format the loader
// chose. The bytes are not copied and must stay alive during the call. A null result means that
// loading or converting failed, which the caller has to check.
Surface decode(const std::string& png) {
  SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  // The 1 makes IMG_Load_RW close the stream, also when loading fails.
  Surface loaded(IMG_Load_RW(in, 1), &SDL_FreeSurface);
  if (!loaded) return {nullptr, &SDL_FreeSurface};
  return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface};
}

std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
  // The pitch is in bytes, hence the division by 4; this holds only for surfaces with 32-bit
  // pixels.
  return static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x];
}

// A 3 x 2 picture with a transparent alpha byte, as the game's frame may hold.
Surface picture() {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888),
            &SDL_FreeSurface);
  const std::uint32_t colours[] = {0x00FF0000, 0x0000FF00, 0x000000FF,
                                   0x00102030, 0x00FFFFFF, 0x00000000};
  for (int i = 0; i < 6; ++i) {
    // Writes the colours row by row: i = 4 goes to row 1, column 1.
    static_cast<std::uint32_t*>(s->pixels)[(i / 3) * s->pitch / 4 + i % 3] = colours[i];
  }
  // With blending on, a plain blit of these zero-alpha pixels would leave the target unchanged, so
  // the encoder has to deal with the blend mode to get the colours across.
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
  return s;
}

TEST(PngFile, EncodesThePictureOpaqueAndBlackBeyondIt) {
  Surface source = picture();
  struct Case {
    const SDL_Surface* picture;
    int width, height;
  };
  // The cases are the exact size, a larger one with a black border, a smaller one that crops, and
  // no picture at all, which gives plain black.
  for (const Case& c : {Case{source.get(), 3, 2}, Case{source.get(), 4, 3},
                        Case{source.get(), 2, 1}, Case{nullptr, 2, 2}}) {
    std::string error;
    const auto png = encodePng(c.picture, c.width, c.height, error);
    ASSERT_TRUE(png) << error;
    Surface back = decode(*png);
    ASSERT_TRUE(back) << IMG_GetError();
    ASSERT_EQ(back->w, c.width);
    ASSERT_EQ(back->h, c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool covered = c.picture != nullptr && x < 3 && y < 2;
        // The colour is kept and the alpha forced to full: 0x00102030 must come back as
        // 0xFF102030.
        const std::uint32_t want = covered ? (pixel(*source, x, y) | 0xFF000000) : 0xFF000000;
        EXPECT_EQ(pixel(*back, x, y), want)
            << x << "," << y << " of " << c.width << "x" << c.height;
      }
    }
  }
  // The picture's own blend mode is as it was.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(source.get(), &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

TEST(PngFile, WritesTheFileWholeOrNamesIt) {
  testing::ScratchFolder scratch("orvane_png_file");
  Surface source = picture();
  const std::filesystem::path file = scratch.path() / "shot.png";
  // An empty optional means success; otherwise it holds the message.
  ASSERT_EQ(writePngFile(*source, file), std::nullopt);
  Surface back(IMG_Load(file.c_str()), &SDL_FreeSurface);
  ASSERT_TRUE(back) << IMG_GetError();
  EXPECT_EQ(back->w, 3);
  EXPECT_EQ(back->h, 2);
  // The folder "missing" is never created, so the file can't be opened and the message must
  // contain its path.
  const std::filesystem::path nowhere = scratch.path() / "missing" / "shot.png";
  const auto failure = writePngFile(*source, nowhere);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find(nowhere.string()), std::string::npos) << *failure;
}

}  // namespace
}  // namespace orvane
