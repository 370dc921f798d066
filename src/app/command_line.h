#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace orvane {

// Settings given on the command line; each wins over the settings file.
struct SettingOptions {
  std::optional<int> musicVolume;
  std::optional<int> soundVolume;
  std::optional<bool> mute;
  std::optional<ScaleMode> scale;
  std::optional<bool> fullscreen;
  std::optional<std::filesystem::path> font;
  std::optional<bool> battleReadout;
  std::optional<LineBreaking> lineBreaking;
  std::optional<bool> confirmQuit;
  std::optional<bool> gamepad;
  std::optional<int> gamepadCursorSpeed;
  // Reading: skip what was read, auto-advance.
  std::optional<bool> ctrlSkipsReadOnly;
  std::optional<bool> autoAdvance;
  std::optional<int> autoMinMs;
  std::optional<int> autoMsPerChar;
  // A gentler gauge, hit-zone marks and focus.
  std::optional<int> gaugeSpeed;
  std::optional<bool> gaugeMarks;
  std::optional<bool> pauseOnFocusLoss;
  std::optional<bool> muteOnFocusLoss;
  // Battle HUD and defence guard.
  std::optional<bool> battleHud;
  std::optional<bool> defenceGuard;
  // Self-voicing.
  std::optional<bool> selfVoicing;
};

// What the player asked for on the command line.
struct CommandLine {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> saveDir;
  std::optional<std::string> replayFile;
  bool headless = false;
  bool help = false;
  bool version = false;
  SettingOptions settings;
};

struct CommandLineResult {
  CommandLine options;
  std::optional<std::string> error;  // what was wrong, naming the option, for stderr
};

// Parses the arguments (without the program name): `--data DIR`, `--save-dir DIR`,
// `--headless`, `--replay FILE`, every setting (`--music-volume N`, `--scale MODE`,
// `--fullscreen`, ...), `--help`, `--version`. "--opt=VALUE" is accepted as well.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// The help text, listing every option with its default.
std::string usageText();

// The program's version, as --version prints it.
std::string versionText();

// `settings` (from the file) with the command line's choices put over them.
Settings withCommandLine(Settings settings, const CommandLine& options);

// The sample data folder: "gamedata" beside the executable.
std::filesystem::path defaultDataDir(const std::filesystem::path& executableDir);

// The save folder of a campaign the player keeps: $XDG_DATA_HOME/orvane/saves/<campaign>
// (~/.local/share without the variable) for a zip (named by its file without ".zip") and for
// an entry of $XDG_DATA_HOME/orvane/campaigns (by its name there); nullopt for any other folder.
std::optional<std::filesystem::path> keptCampaignSaveDir(const std::filesystem::path& dataDir,
                                                         const char* xdgDataHome, const char* home);

// Where the read marks of a campaign are kept: $XDG_STATE_HOME/orvane/read/<name>.marks
// (~/.local/state without the variable). A campaign the player keeps is named as its save
// folder is; any other by its folder's (or zip's) name and a hash of its full path, so that
// two campaigns never share marks. `campaign` is the name the file is written for. Nullopt
// when neither variable is set.
struct ReadMarksPlace {
  std::filesystem::path file;
  std::string campaign;
};
std::optional<ReadMarksPlace> readMarksPlace(const std::filesystem::path& dataDir,
                                             const char* xdgStateHome, const char* xdgDataHome,
                                             const char* home);

// Where saves go when no --save-dir is given: for a campaign the player keeps, its own folder
// (keptCampaignSaveDir); otherwise the data folder's SAVE when it can be written
// (created if needed), else $XDG_DATA_HOME/orvane/SAVE, else $HOME/.local/share/orvane/SAVE
// (created too). Nullopt (with the reason) when none of them can be made.
std::optional<std::filesystem::path> chooseSaveDir(const std::filesystem::path& dataDir,
                                                   const char* xdgDataHome, const char* home,
                                                   std::string& error);

}  // namespace orvane
