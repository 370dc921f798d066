#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign_list/campaign_list.h"
#include "settings/settings.h"

namespace orvane {

class GameShell;
class WindowHost;

// The campaigns of one run of the program: the list, the campaign being played, and what a
// drop or a choice changes in the settings file (the way the F1 overlay saves a setting).
class CampaignSession {
 public:
  using Save = std::function<void(const std::vector<std::string_view>& keys)>;

  CampaignSession(Settings& settings, WindowHost& host, std::vector<CampaignChoice> choices,
                  Save save);

  CampaignList& list() { return list_; }
  // The game being played, told when the list is to take the window (a drop); null between.
  void setShell(GameShell* shell) { shell_ = shell; }

  // Opens the list on the campaign played now, else the one chosen last time, else the first.
  void openList(const std::optional<std::filesystem::path>& playing);
  // The list started a campaign: it is remembered as last_campaign.
  void remember();

  // A file or folder dropped on the window: a campaign is added to the list (its path kept in
  // added_campaigns) and offered to be started; anything else is named in the corner note.
  void drop(const std::string& path);

  // The title the F1 overlay shows for the campaign at `campaign`.
  std::string titleOf(const std::filesystem::path& campaign) const;

 private:
  Settings& settings_;
  WindowHost& host_;
  Save save_;
  CampaignList list_;
  GameShell* shell_ = nullptr;
};

// The corner note for a drop that is not a campaign, from the look-up's reason.
std::string dropRefusedNote(const std::filesystem::path& path, const std::string& why);

}  // namespace orvane
