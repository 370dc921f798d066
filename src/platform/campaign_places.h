#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// What the look-up for a campaign is told: the player's choices and the environment. Null
// variables are unset; empty ones count as unset too.
struct CampaignSearch {
  std::optional<std::filesystem::path> commandLine;   // --data
  std::optional<std::filesystem::path> settingsFile;  // data_dir
  const char* orvaneData = nullptr;                   // $ORVANE_DATA
  std::optional<std::filesystem::path> lastChosen;    // last_campaign
  std::filesystem::path programDir;                   // the folder the program runs from
  std::filesystem::path installedDataFromProgram = "../share/orvane/gamedata";
  const char* xdgDataHome = nullptr;
  const char* xdgDataDirs = nullptr;
  const char* home = nullptr;
};

// One place the game looks, in order: what named it ("--data", "$ORVANE_DATA", ...) and where.
struct CampaignPlace {
  std::string source;
  std::filesystem::path path;
  bool chosen = false;    // named by the player (option, setting, variable, last choice)
  bool decisive = false;  // --data and data_dir choose: naming no campaign ends the search
};

// Every place, in the order they are tried: --data, data_dir, $ORVANE_DATA, the campaign chosen
// last time, gamedata beside the program, the installed data beside the program,
// $XDG_DATA_HOME/orvane/gamedata (~/.local/share without it), each absolute $XDG_DATA_DIRS
// entry's orvane/gamedata (/usr/local/share:/usr/share without it).
std::vector<CampaignPlace> campaignPlaces(const CampaignSearch& search);

// The campaign a path holds: the folder itself when it has a SIN folder (any case), else its
// one and only child folder when that has one; a zip file holding them (ZipCampaign). Nullopt
// with the reason otherwise.
std::optional<std::filesystem::path> campaignAt(const std::filesystem::path& path, std::string& why);

struct CampaignFound {
  std::optional<std::filesystem::path> campaign;  // where the game's folders are
  std::optional<CampaignPlace> place;             // the place that held it
  // Every place tried before it (all of them when none held a campaign), one line each:
  // "1. --data: /x: no such file or folder".
  std::vector<std::string> looked;
  // Places the player named that held no campaign, though one was found later (one line each).
  std::vector<std::string> skippedChoices;
  // --data or data_dir naming no campaign ends the search there.
  bool chosenPlaceFailed = false;
};

// Tries the places in order; the first that holds a campaign wins.
CampaignFound findCampaign(const CampaignSearch& search);

}  // namespace orvane
