// The settings file: any text read as settings, then the player's change written back into
// it the way the game rewrites the file (known keys in place, everything else kept).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SettingsRead read = readSettingsText(text, "settings.toml");
  if (!read.writable) return 0;  // the game never writes over such a file
  read.settings.musicVolume = 30;
  read.settings.mute = !read.settings.mute;
  const std::vector<std::string_view> keys{setting_keys::kMusicVolume, setting_keys::kMute,
                                           setting_keys::kScale, setting_keys::kFont};
  const std::string updated = updatedSettingsText(text, read.settings, keys);
  readSettingsText(updated, "settings.toml");
  return 0;
}
