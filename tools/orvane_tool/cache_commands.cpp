/*
 * Empties the music cache folder and reports how many pieces went. A count of zero is still
 * success; only a missing path or a missing result returns 1.
 */
#include <ostream>

#include "audio/music_cache.h"
#include "tool_commands.h"

namespace orvane::tool {

int runCacheClear(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
  if (folder.empty()) {
    err << "orvane-tool: no cache folder (neither XDG_CACHE_HOME nor HOME is set)\n";
    return 1;
  }
  const auto removed = clearMusicCache(folder);
  if (!removed) {
    err << "orvane-tool: " << folder.string() << ": cannot read the folder\n";
    return 1;
  }
  out << "removed " << *removed << " kept piece(s) of music from " << folder.string() << "\n";
  return 0;
}

}  // namespace orvane::tool
