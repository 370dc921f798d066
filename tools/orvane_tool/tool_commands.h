#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orvane::tool {

// Each command returns the program's exit status: 0 done, 1 failed (or lint found an error),
// 2 asked wrongly. Messages go to `err`, one line each, naming the file.

struct LintOptions {
  std::vector<std::string> paths;
  std::string format = "text";
  std::optional<std::string> dataDir;
  bool listCodes = false;
};
int runLint(const LintOptions& options, std::ostream& out, std::ostream& err);

struct ConvertOptions {
  std::string input;
  std::optional<std::string> output;
};
// `command`: "encode", "decode", "scramble" or "unscramble".
int runConvert(const std::string& command, const ConvertOptions& options, std::ostream& out, std::ostream& err);

struct SaveOptions {
  std::string file;
  std::vector<std::string> assignments;
};
int runSaveShow(const SaveOptions& options, std::ostream& out, std::ostream& err);
int runSaveSet(const SaveOptions& options, std::ostream& err);

struct MapRenderOptions {
  std::string mapFile;
  std::string dataDir;
  std::string output;
  bool allUnits = false;  // every unit, in the player's sight or not
};
int runMapRender(const MapRenderOptions& options, std::ostream& err);

struct NewCampaignOptions {
  std::string dir;  // made, or an empty folder
};
// Writes a small campaign that lints clean and plays from the title to its end.
int runNewCampaign(const NewCampaignOptions& options, std::ostream& out, std::ostream& err);

struct PackOptions {
  std::string folder;
  std::string output;
};
// Lints the campaign folder, then writes it as a zip (UTF-8 names, a campaign.toml), through a
// temporary file and a rename. Saves and hidden files stay out.
int runPack(const PackOptions& options, std::ostream& out, std::ostream& err);
// Removes the synthesised music kept in `folder` (the game's cache folder by default).
int runCacheClear(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

}  // namespace orvane::tool
