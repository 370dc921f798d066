/*
 * Collects the campaigns to offer from the look-up's places, the kept folder and the player's
 * added paths, and makes one entry of each distinct campaign. Entries are compared by where the
 * game's folders are, made canonical by sameness, and not by the path the player gave.
 * choiceIndexOf compares in the same way, so a campaign is found again when it is reached by
 * another path.
 */
#include "campaigns/campaign_choices.h"

#include <system_error>

#include "campaigns/kept_campaigns.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

// The places whose campaign comes with the game.
bool isBundledPlace(const CampaignPlace& place) {
  // Matched by exact text: these strings must stay equal to the sources campaignPlaces sets, or
  // the campaign loses its bundled mark and its place at the front.
  return place.source == "gamedata beside the program" || place.source == "the installed data";
}

// One name for the same campaign reached by different paths (links, "..", a trailing slash).
fs::path sameness(const fs::path& campaign) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(campaign, ec);
  // If the path can't be resolved, only its text is tidied: ".." is folded, but links stay as they
  // are.
  return ec ? campaign.lexically_normal() : canonical;
}

}  // namespace

// Leaves bundled false; campaignChoices sets it for the places that qualify.
std::optional<CampaignChoice> campaignChoiceAt(const fs::path& path, std::string& why,
                                               std::vector<std::string>& messages) {
  auto kept = keptCampaignAt(path, why, messages);
  if (!kept) return std::nullopt;
  return CampaignChoice{path, kept->campaign, kept->name, kept->info.author, false};
}

std::vector<CampaignChoice> campaignChoices(const CampaignSearch& search,
                                            const std::optional<fs::path>& keptFolder,
                                            const std::vector<fs::path>& added,
                                            std::vector<std::string>& messages) {
  std::vector<CampaignChoice> choices;
  std::vector<fs::path> seen;
  // The first offer of a campaign wins and later ones are dropped, so the order of the calls
  // decides which path and title the list shows.
  auto offer = [&](CampaignChoice choice) {
    const fs::path same = sameness(choice.campaign);
    for (const fs::path& s : seen) {
      if (s == same) return;
    }
    seen.push_back(same);
    choices.push_back(std::move(choice));
  };

  // Held back until the loop is done, so that bundled campaigns come first even when the look-up
  // names other places before them.
  std::vector<CampaignChoice> others;
  for (const CampaignPlace& place : campaignPlaces(search)) {
    if (place.decisive || place.source == "the campaign chosen last time") continue;
    std::string why;
    auto choice = campaignChoiceAt(place.path, why, messages);
    if (!choice) continue;  // the look-up reports the places that hold nothing
    choice->bundled = isBundledPlace(place);
    // Without a title of its own the bundled campaign is not called "gamedata".
    if (choice->bundled && choice->title == place.path.filename().string())
      choice->title = "随游戏附带的战役";
    if (choice->bundled) {
      offer(std::move(*choice));
    } else {
      others.push_back(std::move(*choice));
    }
  }
  for (CampaignChoice& choice : others) offer(std::move(choice));
  if (keptFolder) {
    for (KeptCampaign& kept : keptCampaigns(*keptFolder, messages)) {
      offer({kept.path, kept.campaign, kept.name, kept.info.author, false});
    }
  }
  for (const fs::path& path : added) {
    std::string why;
    if (auto choice = campaignChoiceAt(path, why, messages)) {
      offer(std::move(*choice));
    } else {
      // An added path that fails is reported, because the player named it; a look-up place without
      // a campaign is passed over above.
      messages.push_back(path.string() + " (added_campaigns in the settings file): " + why);
    }
  }
  return choices;
}

bool campaignListWanted(const CampaignSearch& search, const std::vector<CampaignChoice>& choices) {
  return choices.size() >= 2 && !search.commandLine && !search.settingsFile;
}

std::optional<std::size_t> choiceIndexOf(const std::vector<CampaignChoice>& choices,
                                         const fs::path& path) {
  std::string why;
  const auto campaign = campaignAt(path, why);
  // A path that holds no campaign is compared as it stands, so the call still gives an answer.
  const fs::path same = sameness(campaign ? *campaign : path);
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (sameness(choices[i].campaign) == same) return i;
  }
  return std::nullopt;
}

}  // namespace orvane
