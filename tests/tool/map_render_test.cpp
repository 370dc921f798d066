// map render draws what the game shows when the battle starts: the game is played into a
// battle on a small data folder and its shot is compared with the rendered map, pixel by pixel,
// wherever no panel lies over the map.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "../support/game_program.h"
#include "../support/scratch_folder.h"

namespace orvane::tool {
namespace {

namespace fs = std::filesystem;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr loadRgb(const fs::path& path) {
  SurfacePtr loaded(IMG_Load(path.string().c_str()), &SDL_FreeSurface);
  if (!loaded) return SurfacePtr(nullptr, &SDL_FreeSurface);
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0), &SDL_FreeSurface);
}

std::uint32_t pixel(const SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 3;
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

std::string backgroundOfSampleMap() {
  std::ifstream in(fs::path(ORVANE_GAMEDATA_DIR) / "MAP" / "MAP1.DAT");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("BMP=", 0) == 0) return line.substr(4);
  return "";
}

TEST(MapRender, MatchesTheGameAtTheStartOfTheBattle) {
  testing::ScratchFolder scratch("map_render");
  const fs::path data = scratch.path() / "data";
  fs::create_directories(data / "SIN");
  fs::create_directories(data / "MAP");
  fs::create_directories(data / "BMP");
  const std::string background = backgroundOfSampleMap();
  ASSERT_FALSE(background.empty());
  fs::copy_file(fs::path(ORVANE_GAMEDATA_DIR) / "BMP" / background, data / "BMP" / background);
  fs::copy_file(fs::path(ORVANE_GAMEDATA_DIR) / "BMP" / "UNIT.BMP", data / "BMP" / "UNIT.BMP");
  std::ofstream(data / "SIN" / "main.sin") << "### story\n#FIGHT 1\n#END\n";
  // Escorts, an enemy in sight, one out of sight and one with a picture of its own.
  std::ofstream(data / "MAP" / "MAP1.DAT") << "BMP=" << background
                                           << "\nWIN=1\nWINNUM=0\nME=3,3\nF1=2,4\nF3=5,2\n"
                                              "ENM=0,A,100,10,3,5,4,2,20,30,40,5,50,6,6\n"
                                              "ENM=1,B,100,10,3,5,19,2,20,30,40,5,50,8,3\n"
                                              "ENM=2,C,100,10,3,5,17,2,20,30,40,5,50,12,25\n";

  const fs::path shot = scratch.path() / "battle.png";
  const int status = orvane::testing::runGameReplay(scratch.path() / "replay.txt",
                                                    "wait 1000\nmove 370 340\nclick 370 340\nwait 50\nshot " +
                                                        shot.string() + "\nkey escape\n",
                                                    data, scratch.path() / "save");
  ASSERT_EQ(status, 0);
  const fs::path rendered = scratch.path() / "map.png";
  const std::string command = std::string("'") + ORVANE_TOOL_BINARY + "' map render '" + (data / "MAP" / "MAP1.DAT").string() +
                              "' --data '" + data.string() + "' -o '" + rendered.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);

  SurfacePtr game = loadRgb(shot), map = loadRgb(rendered);
  ASSERT_TRUE(game && map) << IMG_GetError();
  ASSERT_EQ(map->w, 800);
  ASSERT_EQ(map->h, 1200);
  // The view shows the map's top left 570 x 600; the turn message (framed with its panel,
  // drawn plain here without frame tiles) lies over part of it.
  int compared = 0, different = 0, unitPixels = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 570; ++x) {
      if (x >= 70 && y >= 400 && y < 580) continue;
      ++compared;
      different += pixel(game.get(), x, y) != pixel(map.get(), x, y);
    }
  }
  // The flagship's cell (3, 3) differs from the plain background of an empty cell's.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) unitPixels += pixel(map.get(), 120 + x, 120 + y) != pixel(map.get(), 40 + x, 40 + y);
  EXPECT_GT(compared, 200000);
  EXPECT_EQ(different, 0);
  EXPECT_GT(unitPixels, 50) << "the flagship is drawn";

  // With --all the enemy far out of sight, C on (12, 25), is drawn too; nothing changes outside
  // the enemies' cells.
  const fs::path everything = scratch.path() / "all.png";
  ASSERT_EQ(std::system((command.substr(0, command.rfind(" -o ")) + " -o '" + everything.string() + "' --all").c_str()), 0);
  SurfacePtr all = loadRgb(everything);
  ASSERT_TRUE(all) << IMG_GetError();
  const auto inEnemyCell = [](int x, int y) {
    const int c = x / 40, r = y / 40;
    return (c == 6 && r == 6) || (c == 8 && r == 3) || (c == 12 && r == 25);
  };
  int hiddenDrawn = 0, elsewhere = 0;
  for (int y = 0; y < 1200; ++y) {
    for (int x = 0; x < 800; ++x) {
      const bool differs = pixel(all.get(), x, y) != pixel(map.get(), x, y);
      if (x / 40 == 12 && y / 40 == 25) hiddenDrawn += differs;
      else if (!inEnemyCell(x, y)) elsewhere += differs;
    }
  }
  EXPECT_GT(hiddenDrawn, 50) << "the enemy out of sight is drawn";
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace orvane::tool
