#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// What the player asked for on the command line.
struct CommandLine {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> saveDir;
  std::optional<std::string> replayFile;
  bool headless = false;
  bool help = false;
  bool battleReadout = false;  // the attack's damage and the status panel's maximum shown
  bool confirmQuit = false;    // Esc and the window's close button ask first
};

struct CommandLineResult {
  CommandLine options;
  std::optional<std::string> error;  // what was wrong, for one line on stderr
};

// Parses `orvane [--data DIR] [--save-dir DIR] [--headless] [--replay FILE]
// [--battle-readout] [--confirm-quit] [--help]`
// (arguments without the program name). "--opt=VALUE" is accepted as well.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// The usage text printed by --help and after a bad argument.
std::string usageText();

// The sample data folder: "gamedata" beside the executable.
std::filesystem::path defaultDataDir(const std::filesystem::path& executableDir);

// Where saves go when no --save-dir is given: the data folder's SAVE when it can be written
// (created if needed), else $XDG_DATA_HOME/orvane/SAVE, else $HOME/.local/share/orvane/SAVE
// (created too). Nullopt (with the reason) when none of them can be made.
std::optional<std::filesystem::path> chooseSaveDir(const std::filesystem::path& dataDir,
                                                   const char* xdgDataHome, const char* home,
                                                   std::string& error);

}  // namespace orvane
