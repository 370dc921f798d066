/*
 * Turns the program's arguments into a CommandLine, lays its choices over a Settings value, and
 * works out the folders for saves and read marks. One function declares the options for both the
 * parser and the help text, so the two agree. A setting that was not given stays an empty
 * optional, which is how the merge tells a choice from silence. The folder functions take the
 * environment's values as arguments and first ask whether the campaign is a kept one, since such a
 * campaign has a name and a save folder of its own.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/fnv_hash.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

#ifndef ORVANE_VERSION
// A build that does not define the version still compiles and prints "orvane unknown".
#define ORVANE_VERSION "unknown"
#endif

// A value that must not be empty ("--data=" names no folder).
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("needs a value") : std::string(); },
    "", "not empty");

// A switch and its opposite (--mute / --no-mute) into an optional answer; not both at once.
void addSwitch(CLI::App& app, const std::string& on, const std::string& off,
               std::optional<bool>& into, const std::string& help) {
  // The callbacks hold a reference to into, so the optional must outlive the parse. They run only
  // for a flag that was given; otherwise into stays empty and the settings file's value stands.
  CLI::Option* yes = app.add_flag_function(on, [&into](std::int64_t) { into = true; }, help);
  CLI::Option* no =
      app.add_flag_function(off, [&into](std::int64_t) { into = false; }, "the opposite of " + on);
  // The callbacks ignore the value they are handed, so --mute=false would store true; with the
  // override disabled it is a parse error instead. CLI11 records an exclusion on both options, so
  // naming it once is enough.
  yes->disable_flag_override()->excludes(no);
  no->disable_flag_override();
}

// Binds the options to fields of o by reference, so o must live as long as app is used. A failed
// check makes the parse throw; nothing is clamped or replaced by a default.
void describe(CLI::App& app, CommandLine& o) {
  app.description("orvane: a turn-based space-fleet campaign. Options win over the settings file\n"
                  "($XDG_CONFIG_HOME/orvane/settings.toml or ~/.config/orvane/settings.toml).");
  app.footer(
      "Campaign: the first of these places holding the game's folders (SIN at least, or a single\n"
      "folder that has them, or a zip of them): 1. --data; 2. data_dir in the settings file\n"
      "(nothing else is tried when these name no campaign); 3. $ORVANE_DATA; 4. the campaign chosen last time\n"
      "(last_campaign in the settings file); 5. gamedata beside the program; 6.\n"
      "../share/orvane/gamedata beside the program; 7. $XDG_DATA_HOME/orvane/gamedata\n"
      "(~/.local/share/orvane/gamedata); 8. orvane/gamedata in each $XDG_DATA_DIRS entry\n"
      "(/usr/local/share, /usr/share).\n"
      "Log: every message is also written to $XDG_STATE_HOME/orvane/orvane.log\n"
      "(~/.local/state/orvane/orvane.log); the previous run's is kept as orvane.log.1.");
  app.set_help_flag("-h,--help", "this text");
  // Each switch excludes its opposite, and the help prints this label before the excluded name.
  app.get_formatter()->label("Excludes", "not with");
  app.get_formatter()->column_width(36);
  // Help and version leave the parse by an exception, which parseCommandLine turns into the
  // matching flag.
  app.set_version_flag("--version", versionText(), "the program's version");
  // Only an empty value is refused here; whether the folder holds a campaign is not looked at
  // while parsing.
  app.add_option("--data", o.dataDir,
                 "the campaign: the game folder (BMP, MUSIC, SIN, MAP); default: the first\n"
                 "campaign found in the places listed below")
      ->option_text("DIR")
      ->check(kNotEmpty);
  app.add_option("--save-dir", o.saveDir,
                 "where SAVE<n>.DAT files live; default: the data folder's SAVE when writable,\n"
                 "else $XDG_DATA_HOME/orvane/SAVE")
      ->option_text("DIR")
      ->check(kNotEmpty);
  app.add_flag("--headless", o.headless,
               "no window and no sound; frames are composed in memory and time is virtual\n"
               "(advanced only by the replay's wait lines)")
      ->disable_flag_override();
  app.add_option("--replay", o.replayFile,
                 "plays input from FILE (see docs/replay.md); with --headless the program ends\n"
                 "after its last line")
      ->option_text("FILE")
      ->check(kNotEmpty);
  // Both ends of the range are allowed, so 0 and kMaxVolume pass.
  app.add_option("--music-volume", o.settings.musicVolume, "music volume, 0 to 100 (default: 100)")
      ->option_text("N")
      ->check(CLI::Range(0, Settings::kMaxVolume));
  app.add_option("--sound-volume", o.settings.soundVolume, "sound volume, 0 to 100 (default: 100)")
      ->option_text("N")
      ->check(CLI::Range(0, Settings::kMaxVolume));
  addSwitch(app, "--mute", "--no-mute", o.settings.mute, "no music and no sounds (default: off)");
  // The check runs before the callback, so only the listed names reach parseScaleMode. A new mode
  // has to be added to this list as well as to the parser.
  app.add_option_function<std::string>(
         "--scale",
         [&o](const std::string& name) { o.settings.scale = parseScaleMode(name); },
         "how the 800 x 600 picture fills the window: integer (whole multiples, black bars),\n"
         "fit (keeps the shape, smooth) or stretch (default: integer)")
      ->option_text("MODE")
      ->check(CLI::IsMember({"integer", "fit", "stretch"}));
  // --windowed is the off side of the same field: it stores false, which still counts as given and
  // so overrides a settings file that asks for fullscreen.
  addSwitch(app, "--fullscreen", "--windowed", o.settings.fullscreen,
            "start in desktop fullscreen, or in a window (default: window)");
  app.add_option("--font", o.settings.font,
                 "a TTF/TTC font file for the game's text instead of the one looked up")
      ->option_text("FILE")
      ->check(kNotEmpty);
  app.add_option_function<std::string>(
         "--line-breaking",
         [&o](const std::string& name) { o.settings.lineBreaking = parseLineBreaking(name); },
         "original (before or after any Chinese character) or chinese (no line begins with\n"
         "closing punctuation nor ends with opening punctuation) (default: original)")
      ->option_text("MODE")
      ->check(CLI::IsMember({"original", "chinese"}));
  addSwitch(app, "--battle-readout", "--no-battle-readout", o.settings.battleReadout,
            "battle readout (default: off)");
  addSwitch(app, "--confirm-quit", "--no-confirm-quit", o.settings.confirmQuit,
            "ask before quitting (default: off)");
  addSwitch(app, "--gamepad", "--no-gamepad", o.settings.gamepad,
            "play with a game controller as well (default: on)");
  // The help is built from the same constants as the check, so a changed limit shows up in both.
  app.add_option("--gamepad-cursor-speed", o.settings.gamepadCursorSpeed,
                 "how fast the stick moves the pad's cursor, in pixels a second at full lean,\n" +
                     std::to_string(kMinPadCursorSpeed) + " to " + std::to_string(kMaxPadCursorSpeed) +
                     " (default: " + std::to_string(kDefaultPadCursorSpeed) + ")")
      ->option_text("N")
      ->check(CLI::Range(kMinPadCursorSpeed, kMaxPadCursorSpeed));
  // Reading: skip what was read, auto-advance.
  addSwitch(app, "--ctrl-skips-read-only", "--ctrl-skips-all", o.settings.ctrlSkipsReadOnly,
            "held Ctrl stops at lines never read, as Tab's skip does (default: off, Ctrl\n"
            "skips everything)");
  addSwitch(app, "--auto-advance", "--no-auto-advance", o.settings.autoAdvance,
            "text lines advance by themselves (the A key switches it) (default: off)");
  app.add_option("--auto-min-ms", o.settings.autoMinMs,
                 "auto-advance: the least time a line stays, in milliseconds (default: " +
                     std::to_string(Settings::kDefaultAutoMinMs) + ")")
      ->option_text("MS")
      ->check(CLI::Range(0, Settings::kMaxAutoMinMs));
  app.add_option("--auto-ms-per-char", o.settings.autoMsPerChar,
                 "auto-advance: milliseconds for each character of a line (default: " +
                     std::to_string(Settings::kDefaultAutoMsPerChar) + ")")
      ->option_text("MS")
      ->check(CLI::Range(0, Settings::kMaxAutoMsPerChar));
  // A gentler gauge, hit-zone marks and focus.
  app.add_option("--gauge-speed", o.settings.gaugeSpeed,
                 "the attack gauge's needle at 100, 75 or 50 percent of its speed; the damage\n"
                 "rules are unchanged (default: 100)")
      ->option_text("PERCENT")
      ->check(CLI::IsMember({100, 75, 50}));
  addSwitch(app, "--gauge-marks", "--no-gauge-marks", o.settings.gaugeMarks,
            "outline the gauge's hit and critical zones with a pattern as well as colour\n"
            "(default: off)");
  addSwitch(app, "--pause-on-focus-loss", "--no-pause-on-focus-loss", o.settings.pauseOnFocusLoss,
            "stop the game's clock while the window is unfocused during the gauge or a move\n"
            "(default: off)");
  addSwitch(app, "--mute-on-focus-loss", "--no-mute-on-focus-loss", o.settings.muteOnFocusLoss,
            "silence music and sounds while the window is unfocused (default: off)");
  // Battle HUD and defence guard.
  addSwitch(app, "--battle-hud", "--no-battle-hud", o.settings.battleHud,
            "in battle: the turn and its limit, the objective, a mark on the ship that matters\n"
            "and a cue when an enemy attacks (default: off, unless the campaign turns it on)");
  addSwitch(
      app, "--defence-guard", "--no-defence-guard", o.settings.defenceGuard,
      "clicks in the first 300 ms of an enemy's attack do not start the gauge (default: off)");
  // Self-voicing.
  addSwitch(app, "--self-voicing", "--no-self-voicing", o.settings.selfVoicing,
            "read the game's words aloud in Mandarin; V switches it (default: off)");
}

}  // namespace

// Values land in result.options while the parser runs. After an error some of them may already be
// set, so error is to be looked at before the options.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  CLI::App app("", "orvane");
  describe(app, result.options);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    // CallForHelp and CallForVersion derive from ParseError, so their handlers must stand before
    // its handler; otherwise --help would be reported as a mistake.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.options.help = true;
  } catch (const CLI::CallForVersion&) {
    result.options.version = true;
  } catch (const CLI::ParseError& error) {
    result.error = error.what();
  }
  return result;
}

// Nothing is parsed here, but the options refer to unused, so it is declared before the parser and
// outlives it.
std::string usageText() {
  CommandLine unused;
  CLI::App app("", "orvane");
  describe(app, unused);
  return app.help();
}

std::string versionText() { return std::string("orvane ") + ORVANE_VERSION; }

// Each test asks whether an option was given, not whether it is true: --no-mute holds false and
// still replaces a true from the file. A new setting needs a line here as well as in describe, or
// its option is parsed without effect.
Settings withCommandLine(Settings settings, const CommandLine& options) {
  const SettingOptions& o = options.settings;
  // The folders and the font are optional in Settings too, so they are copied whole where the
  // other fields are dereferenced.
  if (options.dataDir) settings.dataDir = options.dataDir;
  if (options.saveDir) settings.saveDir = options.saveDir;
  if (o.musicVolume) settings.musicVolume = *o.musicVolume;
  if (o.soundVolume) settings.soundVolume = *o.soundVolume;
  if (o.mute) settings.mute = *o.mute;
  if (o.scale) settings.scale = *o.scale;
  if (o.fullscreen) settings.fullscreen = *o.fullscreen;
  if (o.font) settings.font = o.font;
  if (o.battleReadout) settings.battleReadout = *o.battleReadout;
  if (o.lineBreaking) settings.lineBreaking = *o.lineBreaking;
  if (o.confirmQuit) settings.confirmQuit = *o.confirmQuit;
  if (o.gamepad) settings.gamepad = *o.gamepad;
  if (o.gamepadCursorSpeed) settings.gamepadCursorSpeed = *o.gamepadCursorSpeed;
  // Reading: skip what was read, auto-advance.
  if (o.ctrlSkipsReadOnly) settings.ctrlSkipsReadOnly = *o.ctrlSkipsReadOnly;
  if (o.autoAdvance) settings.autoAdvance = *o.autoAdvance;
  if (o.autoMinMs) settings.autoMinMs = *o.autoMinMs;
  if (o.autoMsPerChar) settings.autoMsPerChar = *o.autoMsPerChar;
  // A gentler gauge, hit-zone marks and focus.
  if (o.gaugeSpeed) settings.gaugeSpeed = *o.gaugeSpeed;
  if (o.gaugeMarks) settings.gaugeMarks = *o.gaugeMarks;
  if (o.pauseOnFocusLoss) settings.pauseOnFocusLoss = *o.pauseOnFocusLoss;
  if (o.muteOnFocusLoss) settings.muteOnFocusLoss = *o.muteOnFocusLoss;
  // Battle HUD and defence guard.
  if (o.battleHud) settings.battleHud = *o.battleHud;
  if (o.defenceGuard) settings.defenceGuard = *o.defenceGuard;
  // Self-voicing.
  if (o.selfVoicing) settings.selfVoicing = *o.selfVoicing;
  return settings;
}

fs::path defaultDataDir(const fs::path& executableDir) { return executableDir / "gamedata"; }

namespace {

// Whether a file can be created in the folder (made first if missing).
bool usableFolder(const fs::path& dir) {
  // Errors of create_directories are not looked at, because the next test decides: a folder that
  // is there passes, and a plain file standing at that path fails.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return false;
  // Creating a real file also finds out about a read-only file system, which permission bits would
  // not show.
  const fs::path probe = dir / ".orvane-write-test";
  {
    // The inner block closes the stream before the probe is removed. A probe left by an
    // interrupted run is emptied and used again.
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out) return false;
  }
  // A failed removal does not change the answer, since the file could be created.
  fs::remove(probe, ec);
  return true;
}

// $XDG_DATA_HOME/orvane, or ~/.local/share/orvane.
std::optional<fs::path> dataHome(const char* xdgDataHome, const char* home) {
  // The XDG rules have relative paths ignored, so a value like "data" falls through to the home
  // folder, as an unset or empty one does.
  if (xdgDataHome != nullptr && *xdgDataHome == '/') return fs::path(xdgDataHome) / "orvane";
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "orvane";
  return std::nullopt;
}

}  // namespace

// Finds the campaign's name first and puts it under saves last. With /d as xdgDataHome,
// /d/orvane/campaigns/alpha/game gives /d/orvane/saves/alpha, and /games/beta.zip gives
// /d/orvane/saves/beta. The entry in the campaigns folder wins over the zip's own name. Nothing is
// created here.
std::optional<fs::path> keptCampaignSaveDir(const fs::path& dataDir, const char* xdgDataHome,
                                            const char* home) {
  const auto base = dataHome(xdgDataHome, home);
  std::error_code ec;
  // A path that is missing or cannot be examined counts as no zip. Only the last extension goes:
  // fleet.v2.zip is named fleet.v2.
  const bool zip = fs::is_regular_file(dataDir, ec);
  std::string name = zip ? dataDir.stem().string() : std::string();
  if (base) {
    // Inside the campaigns folder the campaign is named by its entry there (a campaign one
    // folder down is still its entry's).
    const fs::path campaigns = (*base / "campaigns").lexically_normal();
    // This compares text and follows no links. A path outside the campaigns folder begins with
    // "..", the folder itself gives ".", and a relative path against an absolute one gives an
    // empty result; none of these is an entry.
    const fs::path relative = dataDir.lexically_normal().lexically_relative(campaigns);
    if (!relative.empty() && *relative.begin() != ".." && *relative.begin() != ".") {
      const fs::path entry = *relative.begin();
      // A folder keeps its whole name, dots included, while a zip loses its extension.
      name = fs::is_regular_file(campaigns / entry, ec) ? entry.stem().string() : entry.string();
    }
  }
  // Without a data home even a zip has no place of its own, and the callers go on as for any other
  // campaign.
  if (name.empty() || !base) return std::nullopt;
  return *base / "saves" / name;
}

std::optional<ReadMarksPlace> readMarksPlace(const fs::path& dataDir, const char* xdgStateHome,
                                             const char* xdgDataHome, const char* home) {
  fs::path state;
  if (xdgStateHome != nullptr && *xdgStateHome == '/') {
    state = fs::path(xdgStateHome) / "orvane";
  } else if (home != nullptr && *home != '\0') {
    state = fs::path(home) / ".local" / "state" / "orvane";
  } else {
    return std::nullopt;
  }
  std::string name;
  if (auto kept = keptCampaignSaveDir(dataDir, xdgDataHome, home)) {
    // Taking the last part of the save folder keeps the two names equal: saves/alpha goes with
    // read/alpha.marks.
    name = kept->filename().string();
  } else {
    std::error_code ec;
    // Resolving links and relative parts makes one folder give one hash however it was reached. On
    // an error the result is empty, and the path as given, normalised, is used.
    fs::path full = fs::weakly_canonical(fs::absolute(dataDir, ec), ec);
    if (full.empty()) full = dataDir.lexically_normal();
    // A trailing slash means an empty file name: /games/fleet/ becomes /games/fleet, so both
    // spellings hash alike.
    if (!full.has_filename()) full = full.parent_path();
    // Sixteen hex digits and the terminating zero; a hash of 0x2a is padded to 000000000000002a.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(fnv1a64(full.string())));
    name = full.filename().string() + "-" + hash;
  }
  // The extension is appended as text, so a name with a dot stays whole: alpha.1 gives
  // alpha.1.marks.
  return ReadMarksPlace{state / "read" / (name + ".marks"), name};
}

// Returns the first place where usableFolder manages to create a file, so a call can leave new
// folders on disk. error is written only when the result is nullopt.
std::optional<fs::path> chooseSaveDir(const fs::path& dataDir, const char* xdgDataHome,
                                      const char* home, std::string& error) {
  std::error_code ec;
  // A zip, or a campaign kept in the campaigns folder, gets a save folder of its own outside it.
  if (auto own = keptCampaignSaveDir(dataDir, xdgDataHome, home)) {
    // There is no falling back from here: the last resort below is one folder for all campaigns,
    // where a kept campaign's saves would lie among those of others.
    if (usableFolder(*own)) return own;
    error = "no writable save folder: " + own->string() + " cannot be made";
    return std::nullopt;
  }
  // An existing save folder of any case is the data's own, as the game names it "SAVE".
  fs::path inData = dataDir / "SAVE";
  // usableFolder also makes missing parents, so without this test a mistyped data folder would be
  // created just to hold SAVE.
  if (fs::is_directory(dataDir, ec)) {
    // On a case-sensitive file system a folder named Save would otherwise get a second one, SAVE,
    // beside it, and the saves in the first would not be seen.
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
      std::string name = entry.path().filename().string();
      // toupper is undefined for negative values, which bytes of a non-ASCII name can be when char
      // is signed.
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (name == "SAVE" && entry.is_directory(ec)) {
        inData = entry.path();
        break;
      }
    }
    // With no match in the scan, inData is still SAVE and is created here.
    if (usableFolder(inData)) return inData;
  }

  fs::path fallback;
  // Reached when the data folder is not a directory or cannot be written, as with a read-only
  // installation.
  if (xdgDataHome != nullptr && *xdgDataHome == '/') {
    fallback = fs::path(xdgDataHome) / "orvane" / "SAVE";
  } else if (home != nullptr && *home != '\0') {
    fallback = fs::path(home) / ".local" / "share" / "orvane" / "SAVE";
  } else {
    error = "no writable save folder: " + inData.string() + " cannot be written and HOME is not set";
    return std::nullopt;
  }
  if (usableFolder(fallback)) return fallback;
  error = "no writable save folder: neither " + inData.string() + " nor " + fallback.string();
  return std::nullopt;
}

}  // namespace orvane
