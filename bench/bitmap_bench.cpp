// Loading a scene-sized picture (800 x 600) through the game's reader, against SDL's own
// loader reading the same file: the checks and the fallback must not slow the common case.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "graphics/bitmap_file.h"
#include "platform/game_files.h"
#include "test_bmp.h"

namespace orvane {
namespace {

// One data folder for the whole run, holding SCENE8.BMP and SCENE24.BMP.
const testing::TempDataDir& pictures() {
  static const testing::TempDataDir dir = [] {
    testing::TempDataDir made;
    for (int bitCount : {8, 24}) {
      testing::BmpLayout layout;
      layout.width = 800;
      layout.height = 600;
      layout.bitCount = bitCount;
      layout.pixel = [bitCount](int x, int y) {
        return bitCount == 8 ? static_cast<std::uint32_t>((x ^ y) & 0xFF)
                             : static_cast<std::uint32_t>(x * 0x10203 + y * 0x30201);
      };
      testing::writeFile(made.path() / "BMP" / ("SCENE" + std::to_string(bitCount) + ".BMP"),
                         testing::makeBmp(layout));
    }
    return made;
  }();
  return dir;
}

void BM_GameLoader(benchmark::State& state) {
  const int bitCount = static_cast<int>(state.range(0));
  GameFiles files{pictures().path(), pictures().path() / "SAVE"};
  const std::string gamePath = "BMP\\SCENE" + std::to_string(bitCount) + ".BMP";
  for (auto _ : state) {
    BmpPicture picture = readBmpFile(&files, gamePath);
    if (picture.status != BmpStatus::Ok) state.SkipWithError("picture not loaded");
    benchmark::DoNotOptimize(picture.surface.get());
  }
}
BENCHMARK(BM_GameLoader)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

// SDL_LoadBMP alone, plus the conversion to the game's 32-bit format that every picture gets.
void BM_SdlLoadBmp(benchmark::State& state) {
  const int bitCount = static_cast<int>(state.range(0));
  const std::string path =
      (pictures().path() / "BMP" / ("SCENE" + std::to_string(bitCount) + ".BMP")).string();
  for (auto _ : state) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (loaded == nullptr) state.SkipWithError("picture not loaded");
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    benchmark::DoNotOptimize(converted);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(loaded);
  }
}
BENCHMARK(BM_SdlLoadBmp)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
