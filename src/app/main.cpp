// orvane: command line, window or headless screen, and the modal run of the game.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/player_controls.h"
#include "app/stderr_log.h"
#include "backends/sdl/display_check.h"
#include "backends/sdl/sdl_window_host.h"
#include "backends/sdl_audio/sdl_mixer_device.h"
#include "backends/speech/open_speaker.h"
#include "campaigns/kept_campaigns.h"
#include "comfort/settings_rows.h"
#include "platform/campaign_places.h"
#include "platform/clock.h"
#include "platform/game_files.h"
#include "platform/gbk.h"
#include "scenes/install_scenes.h"
#include "settings/settings_file.h"
#include "shell/failure_texts.h"
#include "shell/game_loop.h"
#include "shell/game_shell.h"
#include "shell/headless_host.h"
#include "shell/replay_runner.h"
#include "shell/replay_script.h"

namespace fs = std::filesystem;
using namespace orvane;

namespace {

// Exit codes: 0 a normal end, 1 the game could not start or write what a replay asked,
// 2 a bad command line or replay file.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

fs::path executableDir(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  return self.parent_path();
}

#ifndef ORVANE_INSTALLED_DATA
#define ORVANE_INSTALLED_DATA "../share/orvane/gamedata"
#endif

// Where the game looks for its campaign: the player's choices, then the places it is kept.
CampaignSearch campaignSearch(const CommandLine& options, const Settings& fromFile, const char* argv0) {
  CampaignSearch search;
  search.commandLine = options.dataDir;
  search.settingsFile = fromFile.dataDir;
  search.lastChosen = fromFile.lastCampaign;
  search.orvaneData = std::getenv("ORVANE_DATA");
  search.programDir = executableDir(argv0);
  search.installedDataFromProgram = ORVANE_INSTALLED_DATA;
  search.xdgDataHome = std::getenv("XDG_DATA_HOME");
  search.xdgDataDirs = std::getenv("XDG_DATA_DIRS");
  search.home = std::getenv("HOME");
  return search;
}

// Every place looked at, on stderr and, for a player who started the game from a menu, in a
// message box.
void reportNoCampaign(const CampaignFound& found, bool windowed) {
  std::string text = found.chosenPlaceFailed ? "no campaign where you chose one:\n"
                                             : "no campaign found; looked in this order:\n";
  for (const std::string& line : found.looked) text += "  " + line + "\n";
  if (!found.chosenPlaceFailed) {
    // The campaigns the player keeps are not started unasked: they are named here.
    if (auto folder = campaignsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
      std::vector<std::string> messages;
      const std::vector<KeptCampaign> kept = keptCampaigns(*folder, messages);
      if (!kept.empty()) text += "Campaigns in " + folder->string() + " (start one with --data PATH):\n";
      for (const KeptCampaign& k : kept) text += "  " + k.name + ": " + k.path.string() + "\n";
      for (const std::string& m : messages) text += "  " + m + "\n";
    }
    text += "Name the game's folder (holding BMP, MUSIC, SIN, MAP) or a zip of it with --data,\n"
            "data_dir in the settings file or $ORVANE_DATA (orvane --help).\n";
  }
  std::cerr << "orvane: " << text;
  if (windowed && !found.chosenPlaceFailed) SdlWindowHost::showErrorBox("orvane", text);
}

// The scenes, and the comfort options the player chose. The F1 overlay lists every setting;
// a click changes it in `settings` and `changed` carries it out (the window, the audio, the
// settings file).
void installScenes(GameShell& shell, Settings& settings,
                   std::function<void(const std::vector<std::string_view>&)> changed = {}) {
  shell.setScenes(makeScenes(shell.game()));
  shell.comfortOptions.battleReadout = settings.battleReadout;
  shell.comfortOptions.confirmQuit = settings.confirmQuit;
  shell.pad().setEnabled(settings.gamepad);
  shell.pad().setCursorSpeed(settings.gamepadCursorSpeed);
  shell.comfortOptions.selfVoicing = settings.selfVoicing;
  shell.comfort().setSettings(
      {[&settings] { return overlaySettingRows(settings); },
       [&shell, &settings, changed = std::move(changed)](int row) {
         const std::vector<std::string_view> keys = changeOverlaySetting(settings, row);
         shell.comfortOptions.battleReadout = settings.battleReadout;
         shell.comfortOptions.confirmQuit = settings.confirmQuit;
         shell.comfortOptions.selfVoicing = settings.selfVoicing;
         // Switched off with the trigger held: Ctrl comes up.
         for (const InputEvent& release : shell.pad().setEnabled(settings.gamepad)) {
           shell.handleInput(release);
         }
         if (changed && !keys.empty()) changed(keys);
       },
       [&shell] { return shell.comfortOptions.confirmQuit; }});
}

// How lines break, and the player's font when set and usable (otherwise the game's face is
// looked up).
void applyTextSettings(GameShell& shell, const Settings& settings) {
  shell.game().display.setLineBreaking(settings.lineBreaking);
  if (!settings.font) return;
  std::string error;
  if (auto face = checkFontFile(settings.font->string(), error)) {
    shell.game().display.useFont(*face);
    shell.comfort().useFont(*face);
  } else {
    std::cerr << "orvane: " << settings.font->string() << ": " << error
              << "; using the font looked up instead\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLineResult parsed =
      parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (parsed.error) {
    std::cerr << "orvane: " << *parsed.error << "\n(orvane --help lists the options)\n";
    return kExitUsage;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::cout << usageText();
    return 0;
  }
  if (options.version) {
    std::cout << versionText() << '\n';
    return 0;
  }

  // From here on every message also goes to the log, for a game started from a desktop menu.
  std::unique_ptr<StderrLog> log;
  if (auto logFile = logFilePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))) {
    log = StderrLog::start(*logFile);
  }

  // A bad replay stops the program before it touches any folder.
  std::optional<ReplayParseResult> replay;
  if (options.replayFile) {
    replay = loadReplay(*options.replayFile);
    if (replay->error) {
      std::cerr << "orvane: " << *replay->error << '\n';
      return kExitUsage;
    }
  }

  // The settings file, then the command line over it.
  const auto settingsFile = settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  SettingsRead fromFile;
  if (settingsFile) fromFile = readSettingsFile(*settingsFile);
  for (const std::string& message : fromFile.messages) std::cerr << "orvane: " << message << '\n';
  Settings settings = withCommandLine(fromFile.settings, options);

  const CampaignFound found = findCampaign(campaignSearch(options, fromFile.settings, argv[0]));
  if (!found.campaign) {
    reportNoCampaign(found, !options.headless);
    return kExitFailure;
  }
  for (const std::string& skipped : found.skippedChoices) {
    std::cerr << "orvane: no campaign at " << skipped << "; looking further\n";
  }
  const fs::path dataDir = *found.campaign;
  std::error_code ec;
  fs::path saveDir;
  if (settings.saveDir) {
    saveDir = *settings.saveDir;
    fs::create_directories(saveDir, ec);
    if (!fs::is_directory(saveDir, ec)) {
      std::cerr << "orvane: " << saveDir.string() << ": cannot make the save folder\n";
      return kExitFailure;
    }
  } else {
    std::string error;
    auto chosen = chooseSaveDir(dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
    if (!chosen) {
      std::cerr << "orvane: " << error << '\n';
      return kExitFailure;
    }
    saveDir = *chosen;
  }
  const GameFiles files(dataDir, saveDir);

  if (options.headless) {
    HeadlessHost host;
    VirtualClock clock;
    GameShell shell(files, clock, host);
    installScenes(shell, settings);
    applyTextSettings(shell, settings);
    if (!shell.create()) return kExitFailure;
    ReplayRunner runner(shell, host, replay ? std::move(replay->commands) : std::vector<ReplayCommand>{},
                        options.replayFile.value_or(""));
    runHeadless(shell, clock, runner);
    return runner.outputFailed() ? kExitFailure : 0;
  }

  // Without a display SDL would "open" the window nowhere and the game would wait forever.
  if (auto noDisplay = checkForDisplay()) {
    std::cerr << "orvane: " << *noDisplay << '\n';
    return kExitFailure;
  }
  std::string error;
  std::unique_ptr<SdlWindowHost> host =
      SdlWindowHost::open(error, WindowChoices{settings.scale, settings.fullscreen});
  if (!host) {
    // Without a window there is nothing to draw on: the display's failure box, then the end.
    std::cerr << "orvane: cannot open the window: " << error << '\n';
    SdlWindowHost::showErrorBox(gbkToUtf8(kConfirmTitle), gbkToUtf8(kDisplayFailed));
    return kExitFailure;
  }
  std::unique_ptr<AudioDevice> audio = openAudioDevice(
      kDefaultSoundFont, {defaultMusicCacheFolder(), std::uint64_t(settings.musicCacheMb) << 20});
  audio->setLevels(audibleMusicLevel(settings), audibleSoundLevel(settings));
  // Pads only when wanted: some systems report devices that are none.
  const auto openPads = [&host, &settingsFile] {
    const std::optional<fs::path> mappings =
        settingsFile ? std::optional<fs::path>(settingsFile->parent_path() / "gamecontrollerdb.txt")
                     : std::nullopt;
    for (const std::string& message : host->openPads(mappings)) std::cerr << "orvane: " << message << '\n';
  };
  if (settings.gamepad) openPads();
  PlayerControls controls(settings, settingsFile, fromFile.writable, *host, *audio);
  // Self-voicing's voice, chosen now whether or not it is on: V may turn it on later.
  std::string voiceName;
  const std::unique_ptr<Speaker> speaker = openSpeaker(*audio, voiceName);
  if (settings.selfVoicing && voiceName.empty()) {
    std::cerr << "orvane: self-voicing: no voice (neither speech-dispatcher running nor "
                 "espeak-ng's Mandarin voice)\n";
  }
  host->setPlayerKeyListener([&controls](PlayerKey key) { controls.onKey(key); });
  RealClock clock;
  int status = 0;
  {
    GameShell shell(files, clock, *host, audio.get());
    shell.setSpeaker(speaker.get());
    installScenes(shell, settings, [&controls, &settings, &host, &openPads](const std::vector<std::string_view>& keys) {
      controls.settingsChanged(keys);
      if (settings.gamepad && host->pads() == nullptr) openPads();
    });
    shell.setSelfVoicingListener([&settings, &controls](bool on) {
      settings.selfVoicing = on;
      controls.settingsChanged({setting_keys::kSelfVoicing});
    });
    // Screenshots are of the game's frame, never of the overlays over it.
    controls.setFrameSource([&shell] { return shell.gameFrame(); });
    applyTextSettings(shell, settings);
    if (!shell.create()) {
      status = kExitFailure;
    } else {
      std::unique_ptr<ReplayRunner> runner;
      if (replay) {
        runner = std::make_unique<ReplayRunner>(shell, *host, std::move(replay->commands),
                                                *options.replayFile);
      }
      runWindowed(shell, *host, runner.get());
      if (runner && runner->outputFailed()) status = kExitFailure;
    }
    controls.setFrameSource(nullptr);
  }  // the game goes before the audio device and the window it plays on
  return status;
}
