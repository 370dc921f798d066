/*
 * Finds the campaigns in the player's folder and reads what each says of itself. keptCampaigns
 * lists the entries, keptCampaignAt decides whether one is a campaign and names it, and
 * readCampaignInfo takes the fields from its text. Trouble in campaign.toml only adds a message
 * and leaves fields empty; an entry is refused only when campaignAt finds no campaign in it.
 */
#include "campaigns/kept_campaigns.h"

#include <toml++/toml.h>

#include <algorithm>
#include <system_error>

#include "platform/campaign_places.h"
#include "platform/game_files.h"
#include "platform/gbk.h"

namespace orvane {

namespace fs = std::filesystem;

CampaignInfo readCampaignInfo(std::string_view text, const std::string& fileName,
                              std::vector<std::string>& messages) {
  CampaignInfo info;
  // Tested before parsing, so binary content gives one clear message and empty info.
  if (!isUtf8(text) || text.find('\0') != std::string_view::npos) {
    messages.push_back(fileName + ": not text (campaign.toml is UTF-8 TOML)");
    return info;
  }
  toml::table table;
  try {
    table = toml::parse(text, fileName);
  } catch (const toml::parse_error& error) {
    messages.push_back(fileName + ":" + std::to_string(error.source().begin.line) + ": " +
                       std::string(error.description()));
    return info;
  }
  // Pairs each key with the field it fills, so the three share one type check. A value of the
  // wrong kind leaves its field empty and the loop goes on to the next key.
  for (auto [key, into] : {std::pair<std::string_view, std::string*>{"title", &info.title},
                           {"author", &info.author},
                           {"version", &info.version}}) {
    const toml::node* node = table.get(key);
    if (node == nullptr) continue;
    if (const auto* value = node->as_string()) {
      *into = value->get();
    } else {
      messages.push_back(fileName + ":" + std::to_string(node->source().begin.line) + ": " +
                         std::string(key) + " is not text");
    }
  }
  // Only tables are noted; other unknown keys are passed over without a message.
  for (const auto& [key, node] : table) {
    if (node.is_table()) info.otherTables.emplace_back(key.str());
  }
  return info;
}

// An empty or relative xdgDataHome counts as unset and home is used instead; with no home either
// there is no folder. "/data" gives /data/orvane/campaigns.
std::optional<fs::path> campaignsFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
    return fs::path(xdgDataHome) / "orvane" / "campaigns";
  }
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "orvane" / "campaigns";
  return std::nullopt;
}

std::optional<KeptCampaign> keptCampaignAt(const fs::path& entry, std::string& why,
                                           std::vector<std::string>& messages) {
  const auto campaign = campaignAt(entry, why);
  if (!campaign) return std::nullopt;
  KeptCampaign kept{entry, *campaign, "", {}};
  // campaign.toml at the campaign's top, beside its SIN folder, in any case.
  const GameFiles files(*campaign, *campaign);
  // The file is optional: without it the info stays empty and no message is added.
  if (files.find("campaign.toml")) {
    const std::string where = entry.string() + ":campaign.toml";
    if (auto bytes = files.readAll("campaign.toml", kMaxCampaignTomlBytes)) {
      kept.info = readCampaignInfo(
          std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), where,
          messages);
    } else {
      messages.push_back(where + ": larger than 64 KiB or unreadable");
    }
  }
  std::error_code typeError;
  // Only a file loses its extension: "north.zip" becomes "north", while a folder "north.v2" keeps
  // its full name. If the type can't be read, zip is false and the full name is used.
  const bool zip = fs::is_regular_file(entry, typeError);
  kept.name =
      !kept.info.title.empty() ? kept.info.title : (zip ? entry.stem() : entry.filename()).string();
  return kept;
}

std::vector<KeptCampaign> keptCampaigns(const fs::path& folder, std::vector<std::string>& messages) {
  std::vector<fs::path> entries;
  std::error_code ec;
  // The error code forms keep a missing or unreadable folder from throwing; an error partway ends
  // the scan with the entries found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().front() != '.') entries.push_back(it->path());
  }
  // A directory is read in no particular order, so sorting is what keeps the list and its messages
  // the same from run to run.
  std::sort(entries.begin(), entries.end());

  std::vector<KeptCampaign> found;
  for (const fs::path& entry : entries) {
    std::string why;
    if (auto kept = keptCampaignAt(entry, why, messages)) {
      found.push_back(std::move(*kept));
    } else {
      messages.push_back(entry.string() + ": not a campaign (" + why + ")");
    }
  }
  return found;
}

}  // namespace orvane
