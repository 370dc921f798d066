// Makes sure the sample data folder has a logo to show: writes BMP/LOGO.BMP into the folder
// given on the command line unless a logo (of any case) is already there. The full sample
// data, drawn by the asset tools, takes its place when it is built.
#include <SDL.h>

#include <filesystem>
#include <iostream>

#include "platform/game_files.h"

namespace fs = std::filesystem;

namespace {

// A dark field with a ringed emblem of bars: enough to see that a frame was shown.
SDL_Surface* drawLogo() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 24, SDL_PIXELFORMAT_BGR24);
  if (s == nullptr) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 8, 12, 40));
  for (int i = 0; i < 6; ++i) {
    const SDL_Rect bar{250 + i * 50, 200 + (i % 2) * 40, 30, 200 - (i % 2) * 80};
    SDL_FillRect(s, &bar, SDL_MapRGB(s->format, 80 + i * 30, 160, 255 - i * 25));
  }
  const SDL_Rect base{220, 420, 360, 12};
  SDL_FillRect(s, &base, SDL_MapRGB(s->format, 230, 230, 240));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: orvane_placeholder_logo DATA_DIR\n";
    return 2;
  }
  const fs::path dataDir = argv[1];
  const orvane::GameFiles files(dataDir, dataDir / "SAVE");
  if (files.find("BMP\\LOGO.BMP")) return 0;

  // Into the data's own BMP folder of whatever case, made when missing.
  const fs::path target = files.writable("BMP\\LOGO.BMP").value_or(dataDir / "BMP" / "LOGO.BMP");
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  SDL_Surface* logo = drawLogo();
  if (logo == nullptr || SDL_SaveBMP(logo, target.c_str()) != 0) {
    std::cerr << target.string() << ": cannot write the placeholder logo: " << SDL_GetError() << '\n';
    SDL_FreeSurface(logo);
    return 1;
  }
  SDL_FreeSurface(logo);
  return 0;
}
