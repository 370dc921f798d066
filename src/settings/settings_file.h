#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace orvane {

// A settings file larger than this is not read (nor ever rewritten).
inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

// $XDG_CONFIG_HOME/orvane/settings.toml (XDG_CONFIG_HOME only when absolute), else
// $HOME/.config/orvane/settings.toml; nullopt when neither is set.
std::optional<std::filesystem::path> settingsFilePath(const char* xdgConfigHome, const char* home);

struct SettingsRead {
  Settings settings;                  // defaults for everything that could not be read
  std::vector<std::string> messages;  // one line each for stderr, naming file, line and key
  // False when a file is there but could not be read as settings text (a folder, binary,
  // too large, unreadable, past repair): the game then never writes over it.
  bool writable = true;
};

// Reads settings from TOML text; `fileName` names it in messages. A line that is not TOML
// is skipped with a message and the rest is still read; a value of the wrong kind keeps the
// default, a volume out of range is clamped, each with a message. Unknown keys and tables
// are left alone. A key the text does not set keeps its value in `base`.
SettingsRead readSettingsText(std::string_view text, const std::string& fileName,
                              const Settings& base = Settings{});

// Reads the settings file over `base`; a missing file gives `base` without a message.
SettingsRead readSettingsFile(const std::filesystem::path& file, const Settings& base = Settings{});

// The `[defaults]` table of a campaign's campaign.toml: the player-facing options, read with
// the same names and checks as the settings file, over the game's defaults. The places the
// game reads and writes (data_dir, save_dir, font, last_campaign) are the player's alone: each
// gives a message and is left out. Text that is not TOML gives one message and the defaults.
SettingsRead readCampaignDefaults(std::string_view campaignToml, const std::string& fileName);

// `original` with the values of `keys` taken from `settings`: a key's line keeps its place,
// spacing and trailing comment; a key not there yet is added before the first table.
// Comments, other keys and tables stay as they are.
std::string updatedSettingsText(std::string_view original, const Settings& settings,
                                const std::vector<std::string_view>& keys);

// Writes `keys` of `settings` into the file (made with its folder when missing), through a
// temporary file renamed over it. False, with the reason in `error`, when it could not be
// written or when the file there could not be read (it is then left untouched).
bool updateSettingsFile(const std::filesystem::path& file, const Settings& settings,
                        const std::vector<std::string_view>& keys, std::string& error);

}  // namespace orvane
