#include "data/save_slots.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "data/save_record.h"
#include "platform/whole_file.h"

namespace orvane {

namespace fs = std::filesystem;

bool saveToSlot(Fleet& fleet, const GameFiles& files, std::int32_t slot,
                std::int32_t scriptPosition) {
  const std::string gamePath = savePath(slot);
  std::optional<fs::path> target = files.writable(gamePath);
  if (!target) return false;
  // Whatever happens below may change the save folder (made, written, renamed into): its
  // listing is read again at the next lookup.
  struct ForgetListings {
    const GameFiles& files;
    const std::string& path;
    ~ForgetListings() { files.wrote(path); }
  } forget{files, gamePath};

  std::error_code ec;
  // The save folder may not exist yet on a fresh installation.
  if (!target->parent_path().empty()) {
    fs::create_directories(target->parent_path(), ec);
    if (ec) return false;
  }
  // A slot the player made read-only stays as it is.
  if (fs::exists(*target, ec) && ::access(target->c_str(), W_OK) != 0) return false;

  Fleet stored = fleet;
  stored.scriptPosition = scriptPosition;
  const SaveRecord image = encodeSaveRecord(stored);

  // The old save is replaced only by a complete new one.
  if (const auto failure = writeFileWhole(*target, image.data(), image.size())) {
    std::fprintf(stderr, "orvane: cannot save: %s\n", failure->c_str());
    return false;
  }
  fleet.scriptPosition = stored.scriptPosition;
  return true;
}

std::optional<std::int32_t> loadFromSlot(Fleet& fleet, const GameFiles& files, std::int32_t slot) {
  std::optional<fs::path> path = files.find(savePath(slot));
  if (!path) return std::nullopt;
  // A longer file is read as far as a save goes.
  const FileRead read = readFileCapped(*path, saveRecordSize);
  if (!read.ok()) return std::nullopt;
  const std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());

  fleet.newCampaign();
  decodeSaveRecord(bytes, fleet);

  // Back one line, onto the "#REPAIR" that led to the interlude where the game was saved.
  if (fleet.scriptPosition > std::numeric_limits<std::int32_t>::min()) --fleet.scriptPosition;
  return fleet.scriptPosition;
}

}  // namespace orvane
