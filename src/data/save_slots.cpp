#include "data/save_slots.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

#include "data/save_file_writer.h"
#include "data/save_record.h"
#include "script/script.h"

namespace orvane {

namespace fs = std::filesystem;

std::string saveSlotPath(std::int32_t slot) {
  return "SAVE\\SAVE" + std::to_string(slot) + ".DAT";
}

bool saveToSlot(Fleet& fleet, const GameFiles& files, std::int32_t slot) {
  std::optional<fs::path> target = files.writable(saveSlotPath(slot));
  if (!target) return false;

  std::error_code ec;
  // The save folder may not exist yet on a fresh installation.
  if (!target->parent_path().empty()) {
    fs::create_directories(target->parent_path(), ec);
    if (ec) return false;
  }
  // A slot the player made read-only stays as it is.
  if (fs::exists(*target, ec) && ::access(target->c_str(), W_OK) != 0) return false;

  Fleet stored = fleet;
  if (fleet.script) stored.scriptPosition = fleet.script->position();
  const SaveRecord image = encodeSaveRecord(stored);

  // The old save is replaced only by a complete new one.
  if (int error = replaceFileWhole(*target, image.data(), image.size()); error != 0) {
    std::fprintf(stderr, "orvane: %s: cannot save: %s\n", target->c_str(), std::strerror(error));
    return false;
  }
  fleet.scriptPosition = stored.scriptPosition;
  return true;
}

bool loadFromSlot(Fleet& fleet, const GameFiles& files, std::int32_t slot) {
  std::optional<fs::path> path = files.find(saveSlotPath(slot));
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> bytes(saveRecordSize);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return false;
  bytes.resize(static_cast<std::size_t>(in.gcount()));

  Script* mainScript = fleet.script;
  fleet.newCampaign();
  decodeSaveRecord(bytes, fleet);
  fleet.script = mainScript;

  // Back one line, onto the "#REPAIR" that led to the interlude where the game was saved.
  if (fleet.scriptPosition > std::numeric_limits<std::int32_t>::min()) --fleet.scriptPosition;
  if (mainScript) mainScript->setPosition(fleet.scriptPosition);
  return true;
}

}  // namespace orvane
