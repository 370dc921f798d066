#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/campaign_places.h"

namespace orvane {

// A campaign the campaign list offers.
struct CampaignChoice {
  std::filesystem::path path;      // what the player chose: kept as last_campaign
  std::filesystem::path campaign;  // where the game's folders are (one level down, or the zip)
  std::string title;               // UTF-8: campaign.toml's title, else the folder's or file's name
  std::string author;              // UTF-8, empty when campaign.toml names none
  bool bundled = false;            // the campaign that comes with the game
};

// The campaign at `path` as the list shows it; nullopt with the reason (English, for the log)
// when it holds none. Messages about its campaign.toml go to `messages`.
std::optional<CampaignChoice> campaignChoiceAt(const std::filesystem::path& path, std::string& why,
                                               std::vector<std::string>& messages);

// Every campaign the game can offer, each once: those at the look-up's places (the bundled one
// first), the campaigns kept in `keptFolder`, then those the player added. The places the
// player chose (--data, data_dir) and the last choice are not entries of their own.
std::vector<CampaignChoice> campaignChoices(const CampaignSearch& search,
                                            const std::optional<std::filesystem::path>& keptFolder,
                                            const std::vector<std::filesystem::path>& added,
                                            std::vector<std::string>& messages);

// Whether the game opens on the list: two campaigns or more, and neither --data nor data_dir
// chooses one.
bool campaignListWanted(const CampaignSearch& search, const std::vector<CampaignChoice>& choices);

// The entry holding the same campaign as `path`, if any.
std::optional<std::size_t> choiceIndexOf(const std::vector<CampaignChoice>& choices,
                                         const std::filesystem::path& path);

}  // namespace orvane
