/*
 * Finds the folder or zip that holds the game's campaign. findCampaign walks the candidates that
 * campaignPlaces builds from the search data, tests each with campaignAt, and stops at the first
 * that passes or at a decisive one that fails. What marks a campaign is a SIN folder, looked for
 * in the path itself or in its lone child folder. Each failed place leaves its reason in the
 * result, and no state is kept between calls.
 */
#include "platform/campaign_places.h"

#include <algorithm>
#include <system_error>

#include "platform/zip_campaign.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

bool isSet(const char* variable) { return variable != nullptr && *variable != '\0'; }

bool namedSin(const fs::path& entry) {
  const std::string name = entry.filename().string();
  if (name.size() != 3) return false;
  const char* sin = "sin";
  for (int i = 0; i < 3; ++i) {
    const char c = name[static_cast<std::size_t>(i)];
    // 's' - 'a' + 'A' gives 'S', so "Sin" and "SIN" both pass, whatever the locale.
    if (c != sin[i] && c != sin[i] - 'a' + 'A') return false;
  }
  return true;
}

// What a folder holds: whether one of its folders is SIN, and its folders.
struct FolderLook {
  bool readable = false;
  bool hasSin = false;
  std::vector<fs::path> folders;
};

FolderLook lookInto(const fs::path& dir) {
  FolderLook look;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return look;
  look.readable = true;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      look.readable = false;
      return look;
    }
    std::error_code typeError;
    // An entry whose type cannot be read counts as no folder and is passed over; a link to a
    // folder counts as one.
    if (!it->is_directory(typeError)) continue;
    if (namedSin(it->path())) look.hasSin = true;
    look.folders.push_back(it->path());
  }
  return look;
}

}  // namespace

std::vector<CampaignPlace> campaignPlaces(const CampaignSearch& s) {
  std::vector<CampaignPlace> places;
  if (s.commandLine) places.push_back({"--data", *s.commandLine, true, true});
  if (s.settingsFile) places.push_back({"data_dir in the settings file", *s.settingsFile, true, true});
  if (isSet(s.orvaneData)) places.push_back({"$ORVANE_DATA", s.orvaneData, true});
  if (s.lastChosen) places.push_back({"the campaign chosen last time", *s.lastChosen, true});
  places.push_back({"gamedata beside the program", s.programDir / "gamedata"});
  // Normalised as text only, so links are not resolved: /opt/bin with ../share/orvane/gamedata
  // gives /opt/share/orvane/gamedata.
  places.push_back({"the installed data", (s.programDir / s.installedDataFromProgram).lexically_normal()});

  // Relative XDG entries mean nothing (the base directory rules): they count as unset.
  if (isSet(s.xdgDataHome) && fs::path(s.xdgDataHome).is_absolute()) {
    places.push_back({"$XDG_DATA_HOME", fs::path(s.xdgDataHome) / "orvane" / "gamedata"});
  } else if (isSet(s.home)) {
    places.push_back({"$XDG_DATA_HOME", fs::path(s.home) / ".local" / "share" / "orvane" / "gamedata"});
  }
  const std::string dirs = isSet(s.xdgDataDirs) ? s.xdgDataDirs : "/usr/local/share:/usr/share";
  std::size_t start = 0;
  // Empty and relative entries are dropped: "/a::b" adds only /a/orvane/gamedata. After the last
  // entry start is dirs.size() + 1, which ends the loop.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const fs::path entry = dirs.substr(start, end - start);
    if (entry.is_absolute()) places.push_back({"$XDG_DATA_DIRS", entry / "orvane" / "gamedata"});
    start = end + 1;
  }
  return places;
}

std::optional<fs::path> campaignAt(const fs::path& path, std::string& why) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    why = "no such data folder";
    return std::nullopt;
  }
  if (fs::is_regular_file(status)) {
    // A zip campaign: its folders are found inside it (one level down included).
    std::string error;
    const auto zip = ZipCampaign::open(path, error);
    if (!zip) {
      // Drops as many characters as the path has plus two, 8 for /x.zip, since findCampaign's line
      // already shows the path; std::min keeps substr from throwing when error is shorter.
      why = error.substr(std::min(error.size(), path.string().size() + 2));
      return std::nullopt;
    }
    if (zip->hasSin()) return path;
    why = "no SIN folder in it";
    return std::nullopt;
  }
  if (!fs::is_directory(status)) {
    why = "not a folder or a zip";
    return std::nullopt;
  }
  const FolderLook look = lookInto(path);
  if (!look.readable) {
    why = "cannot be read";
    return std::nullopt;
  }
  if (look.hasSin) return path;
  // A campaign unpacked into a folder of its own: taken one level down.
  if (look.folders.size() == 1) {
    // Goes down one level only. A child that cannot be read shows no SIN folder, so it ends in the
    // same reason as one without it.
    const FolderLook inner = lookInto(look.folders.front());
    if (inner.hasSin) return look.folders.front();
  }
  why = "no SIN folder in it";
  return std::nullopt;
}

CampaignFound findCampaign(const CampaignSearch& search) {
  CampaignFound found;
  int number = 0;
  for (const CampaignPlace& place : campaignPlaces(search)) {
    std::string why;
    if (auto campaign = campaignAt(place.path, why)) {
      found.campaign = std::move(campaign);
      found.place = place;
      return found;
    }
    const std::string where = place.source + ": " + place.path.string() + ": " + why;
    found.looked.push_back(std::to_string(++number) + ". " + where);
    if (place.chosen) found.skippedChoices.push_back(where);
    // With both --data and data_dir given, a bad --data returns here and data_dir is not tried; a
    // bad $ORVANE_DATA is only noted and the search goes on.
    if (place.decisive) {
      found.chosenPlaceFailed = true;
      return found;
    }
  }
  return found;
}

}  // namespace orvane
