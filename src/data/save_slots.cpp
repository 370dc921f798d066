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
  if (int error = replaceFileWhole(*target, image.data(), image.size()); error != 0) {
    std::fprintf(stderr, "orvane: %s: cannot save: %s\n", target->c_str(), std::strerror(error));
    return false;
  }
  fleet.scriptPosition = stored.scriptPosition;
  return true;
}

std::optional<std::int32_t> loadFromSlot(Fleet& fleet, const GameFiles& files, std::int32_t slot) {
  std::optional<fs::path> path = files.find(savePath(slot));
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(saveRecordSize);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));

  fleet.newCampaign();
  decodeSaveRecord(bytes, fleet);

  // Back one line, onto the "#REPAIR" that led to the interlude where the game was saved.
  if (fleet.scriptPosition > std::numeric_limits<std::int32_t>::min()) --fleet.scriptPosition;
  return fleet.scriptPosition;
}

}  // namespace orvane
