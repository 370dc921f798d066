#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// What a campaign says of itself in campaign.toml (UTF-8): `title`, `author`, `version`, each
// optional. Tables the game does not read yet (such as [defaults]) are kept by name, not refused.
struct CampaignInfo {
  std::string title;
  std::string author;
  std::string version;
  std::vector<std::string> otherTables;
};

inline constexpr std::size_t kMaxCampaignTomlBytes = 64 * 1024;

// Reads campaign.toml's text; a file that is not TOML, or a value of the wrong kind, gives one
// message naming `fileName` (and the line) and is otherwise left out.
CampaignInfo readCampaignInfo(std::string_view text, const std::string& fileName,
                              std::vector<std::string>& messages);

// A campaign the player keeps: a folder or zip in the campaigns folder.
struct KeptCampaign {
  std::filesystem::path path;      // the entry in the campaigns folder
  std::filesystem::path campaign;  // where the game's folders are (one level down, or the zip)
  std::string name;                // the title, else the folder's or file's name (no ".zip")
  CampaignInfo info;
};

// $XDG_DATA_HOME/orvane/campaigns (~/.local/share without an absolute XDG_DATA_HOME).
std::optional<std::filesystem::path> campaignsFolder(const char* xdgDataHome, const char* home);

// The campaign at `entry` (a folder or zip) with what its campaign.toml says; nullopt with the
// reason when it holds none.
std::optional<KeptCampaign> keptCampaignAt(const std::filesystem::path& entry, std::string& why,
                                           std::vector<std::string>& messages);

// Every campaign in `folder`, in name order; an entry that is not one gives a message naming
// it and why. A missing folder holds none and says nothing.
std::vector<KeptCampaign> keptCampaigns(const std::filesystem::path& folder, std::vector<std::string>& messages);

}  // namespace orvane
