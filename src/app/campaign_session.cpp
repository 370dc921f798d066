/*
 * Connects the campaign list with the settings and the running game. A path dropped on the list is
 * checked and, if it holds a campaign, recorded in the settings and offered in the list, and a
 * running shell is told to leave for it. A refused path only produces a log line and a note on the
 * host.
 */
#include "app/campaign_session.h"

#include <iostream>
#include <system_error>

#include "shell/game_shell.h"
#include "shell/window_host.h"

namespace orvane {

namespace fs = std::filesystem;

// The listener captures this, so the session must stay at the same address for as long as the list
// can call it.
CampaignSession::CampaignSession(Settings& settings, WindowHost& host,
                                 std::vector<CampaignChoice> choices, Save save)
    : settings_(settings), host_(host), save_(std::move(save)), list_(host, std::move(choices)) {
  list_.dropListener = [this](const std::string& path) { drop(path); };
}

void CampaignSession::openList(const std::optional<fs::path>& playing) {
  if (list_.asking()) return;  // a drop has just put its campaign and question up
  // The campaign being played wins, then the last one started; if neither is listed, the first
  // entry is selected.
  std::optional<std::size_t> at;
  if (playing) at = choiceIndexOf(list_.choices(), *playing);
  if (!at && settings_.lastCampaign) at = choiceIndexOf(list_.choices(), *settings_.lastCampaign);
  list_.open(at.value_or(0));
}

void CampaignSession::remember() {
  settings_.lastCampaign = list_.chosen().path;
  // Said in the log too: which campaign a player started from the list.
  std::cerr << "orvane: starting the campaign at " << list_.chosen().path.string() << '\n';
  if (save_) save_({setting_keys::kLastCampaign});
}

// The reasons are compared as exact text, so rewording one where it is produced drops it to the
// last return, the zip message.
std::string dropRefusedNote(const fs::path& path, const std::string& why) {
  // A path ending in a separator has an empty filename: "/a/b/" takes its name from the parent,
  // giving "b".
  const std::string name =
      path.filename().empty() ? path.parent_path().filename().string() : path.filename().string();
  if (why == "no such data folder") return "拖入的「" + name + "」已不存在";
  if (why == "no SIN folder in it") return "「" + name + "」不是战役：里面没有 SIN 文件夹";
  if (why == "not a folder or a zip") return "「" + name + "」不是战役：不是文件夹或 zip";
  if (why == "cannot be read") return "「" + name + "」无法读取";
  return "「" + name + "」不是战役：无法作为 zip 读取";
}

void CampaignSession::drop(const std::string& dropped) {
  std::error_code ec;
  fs::path path = fs::absolute(dropped, ec);
  if (ec) path = dropped;
  std::string why;
  std::vector<std::string> messages;
  auto choice = campaignChoiceAt(path, why, messages);
  for (const std::string& m : messages) std::cerr << "orvane: " << m << '\n';
  if (!choice) {
    std::cerr << "orvane: " << path.string() << ": dropped, but not a campaign (" << why << ")\n";
    host_.showNote(dropRefusedNote(path, why));
    return;
  }
  // A campaign already listed is still offered, but not stored a second time.
  if (!choiceIndexOf(list_.choices(), path)) {
    settings_.addedCampaigns.push_back(path);
    if (save_) save_({setting_keys::kAddedCampaigns});
  }
  list_.offer(std::move(*choice));
  if (shell_ != nullptr) shell_->leaveForCampaignList();
}

std::string CampaignSession::titleOf(const fs::path& campaign) const {
  if (auto at = choiceIndexOf(list_.choices(), campaign)) return list_.choices()[*at].title;
  return campaign.filename().string();
}

}  // namespace orvane
