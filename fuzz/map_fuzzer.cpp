// Battle map files, read the way a battle reads them, then the start of a battle's rules.
#include <cstddef>
#include <cstdint>

#include "battle/battle_map.h"
#include "battle/map_file.h"
#include "data/fleet.h"
#include "fuzz_folder.h"
#include "platform/game_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  static const fuzz::FuzzFolder folder;
  static const GameFiles files{folder.path(), folder.path() / "SAVE"};
  folder.write("MAP/MAP1.DAT", data, size);

  static BattleMap map;  // one for the whole run, as in the game: values carry over
  Fleet fleet;
  map.loadMap(1, fleet, files);
  map.beginPhase(true);
  map.checkOutcome();
  map.beginPhase(false);
  map.checkOutcome();
  return 0;
}
