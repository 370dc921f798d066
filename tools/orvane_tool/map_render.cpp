// map render: the whole battle map as the battle starts, drawn by the game's own display,
// battle map and canvas, written as PNG; with --all, the enemies out of sight too.
#include <SDL.h>

#include <system_error>

#include "battle/battle_map.h"
#include "battle/display_map_canvas.h"
#include "battle/map_file.h"
#include "data/fleet.h"
#include "graphics/colour.h"
#include "graphics/display.h"
#include "graphics/display_slots.h"
#include "graphics/png_file.h"
#include "lint/map_lint.h"
#include "platform/clock.h"
#include "platform/game_files.h"
#include "tool_commands.h"
#include "tool_files.h"

namespace orvane::tool {

namespace fs = std::filesystem;

int runMapRender(const MapRenderOptions& options, std::ostream& err) {
  std::string error;
  const auto bytes = readInput(options.mapFile, kMaxMapFileBytes, error);
  if (!bytes) {
    err << error << '\n';
    return 1;
  }
  std::error_code ec;
  if (!fs::is_directory(options.dataDir, ec)) {
    err << options.dataDir << ": is not a data folder; nothing written\n";
    return 1;
  }
  if (fs::is_directory(options.output, ec)) {
    err << options.output << ": is a folder; nothing written\n";
    return 1;
  }
  // A map has at least one line the battle reads; anything else is some other kind of file.
  bool readable = false;
  const std::span<const unsigned char> mapBytes(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                bytes->size());
  for (const MapLine& line : mapFileLines(mapBytes)) {
    const std::size_t equals = line.text.find('=');
    readable = readable || (equals != std::string::npos && lint::isMapKey(std::string_view(line.text).substr(0, equals)));
  }
  if (!readable) {
    err << options.mapFile << ": has no line a battle map holds (KEY=VALUE); not a map file, nothing written\n";
    return 1;
  }

  const GameFiles dataFiles(options.dataDir, fs::path(options.dataDir) / "SAVE");
  Display display;
  display.setGameFiles(&dataFiles);
  display.setMessageHandler([&](const std::string&) {});
  if (!display.create()) {
    err << "orvane-tool: the display could not be created\n";
    return 1;
  }
  // As the game does at start-up: the canvas, and the sprite sheet every battle draws from.
  display.createSurface(slot::kMapCanvas, kMapPixelWidth, kMapPixelHeight, keyBlue);
  display.loadBitmap(slot::kUnitSprites, "BMP\\UNIT.BMP");

  VirtualClock clock;
  BattleMap map;
  DisplayMapCanvas canvasOnDisplay(display);
  map.canvas = &canvasOnDisplay;
  map.clock = &clock;
  const Fleet fleet;  // a new campaign's fleet, as the first battle finds it
  // As the battle's start: clear, take the map's values, draw the whole canvas.
  display.clearFrame();
  map.startMap(parseMapFile(mapBytes, options.mapFile), fleet);
  map.prepareMap();
  if (options.allUnits) {
    // Every cell in sight, as if the fleet saw the whole map, and every unit drawn again.
    map.revealAround({0, 0}, kGridColumns + kGridRows);
    map.blinkUnits(false);
  }

  const SDL_Surface* canvas = display.surface(slot::kMapCanvas);
  if (canvas == nullptr) {
    err << "orvane-tool: the map canvas could not be made\n";
    return 1;
  }
  // The PNG is written whole beside the output and renamed over it.
  const fs::path output(options.output);
  const fs::path folderOfOutput = output.has_parent_path() ? output.parent_path() : fs::path(".");
  if (!fs::is_directory(folderOfOutput, ec)) {
    err << options.output << ": the folder " << folderOfOutput.string() << " does not exist; nothing written\n";
    return 1;
  }
  if (const auto failure = writePngFile(*canvas, output)) {
    err << *failure << "; nothing written\n";
    return 1;
  }
  return 0;
}

}  // namespace orvane::tool
