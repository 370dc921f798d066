// orvane: command line, window or headless screen, and the modal run of the game.
#include <SDL.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/campaign_session.h"
#include "app/command_line.h"
#include "app/player_controls.h"
#include "app/stderr_log.h"
#include "backends/sdl/display_check.h"
#include "backends/sdl/sdl_window_host.h"
#include "backends/sdl_audio/sdl_mixer_device.h"
#include "backends/speech/open_speaker.h"
#include "campaign_list/campaign_list_loop.h"
#include "campaigns/campaign_choices.h"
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
#include "speech/on_demand_speaker.h"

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

// Reading: what Ctrl skips and the auto-advance times; with `switchAuto`, auto-advance itself.
void applyReadingSettings(GameShell& shell, const Settings& settings, bool switchAuto) {
  GameContext& game = shell.game();
  game.ctrlSkipsReadOnly = settings.ctrlSkipsReadOnly;
  game.autoAdvance.setTiming(settings.autoMinMs, settings.autoMsPerChar);
  if (switchAuto && game.autoAdvance.on() != settings.autoAdvance) {
    game.autoAdvance.setOn(settings.autoAdvance, game.clock.nowMs());
  }
}

// The scenes, and the comfort options the player chose. The F1 overlay lists every setting;
// a click changes it in `settings` and `changed` carries it out (the window, the audio, the
// settings file).
// A gentler gauge, hit-zone marks and focus, as the settings say.
void applyGaugeAndFocus(GameShell& shell, const Settings& settings) {
  shell.game().gaugeSpeedPercent = settings.gaugeSpeed;
  shell.comfortOptions.gaugeMarks = settings.gaugeMarks;
  shell.focusOptions.pauseOnFocusLoss = settings.pauseOnFocusLoss;
  shell.focusOptions.muteOnFocusLoss = settings.muteOnFocusLoss;
}

void installScenes(GameShell& shell, Settings& settings,
                   std::function<void(const std::vector<std::string_view>&)> changed = {}) {
  shell.setScenes(makeScenes(shell.game()));
  shell.comfortOptions.battleReadout = settings.battleReadout;
  shell.comfortOptions.confirmQuit = settings.confirmQuit;
  applyGaugeAndFocus(shell, settings);
  shell.comfortOptions.battleHud = settings.battleHud;
  shell.comfortOptions.defenceGuard = settings.defenceGuard;
  shell.pad().setEnabled(settings.gamepad);
  shell.pad().setCursorSpeed(settings.gamepadCursorSpeed);
  applyReadingSettings(shell, settings, true);
  shell.comfortOptions.selfVoicing = settings.selfVoicing;
  // A click (or, with `back`, a right click) on row i of the overlay's settings.
  auto change = [&shell, &settings, changed = std::move(changed)](int row, bool back) {
    const std::vector<std::string_view> keys = changeOverlaySetting(settings, row, back);
    shell.comfortOptions.battleReadout = settings.battleReadout;
    shell.comfortOptions.confirmQuit = settings.confirmQuit;
    shell.comfortOptions.battleHud = settings.battleHud;
    shell.comfortOptions.defenceGuard = settings.defenceGuard;
    shell.comfortOptions.selfVoicing = settings.selfVoicing;
    applyReadingSettings(shell, settings, true);
    applyGaugeAndFocus(shell, settings);
    // Switched off with the trigger held: Ctrl comes up.
    for (const InputEvent& release : shell.pad().setEnabled(settings.gamepad)) {
      shell.handleInput(release);
    }
    if (changed && !keys.empty()) changed(keys);
  };
  shell.comfort().setSettings({[&settings, &shell] {
                                 // The A key switches auto-advance too: the row shows it as it is.
                                 settings.autoAdvance = shell.game().autoAdvance.on();
                                 return overlaySettingRows(settings);
                               },
                               [change](int row) { change(row, false); },
                               [&shell] { return shell.comfortOptions.confirmQuit; },
                               [change](int row) { change(row, true); }});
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

// The save folder for a campaign: --save-dir or save_dir (made when missing), else the one the
// save folder rules choose for it. Nullopt after one line on stderr.
std::optional<fs::path> saveFolderFor(const Settings& settings, const fs::path& dataDir) {
  if (settings.saveDir) {
    std::error_code ec;
    fs::create_directories(*settings.saveDir, ec);
    if (!fs::is_directory(*settings.saveDir, ec)) {
      std::cerr << "orvane: " << settings.saveDir->string() << ": cannot make the save folder\n";
      return std::nullopt;
    }
    return *settings.saveDir;
  }
  std::string error;
  auto chosen = chooseSaveDir(dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
  if (!chosen) std::cerr << "orvane: " << error << '\n';
  return chosen;
}

// Writes `keys` into the settings file, as the F1 overlay does; a file that cannot be written
// is said once and left alone.
void saveSettings(const std::optional<fs::path>& file, bool& writable, const Settings& settings,
                  const std::vector<std::string_view>& keys) {
  if (keys.empty() || !file || !writable) return;
  std::string error;
  if (!updateSettingsFile(*file, settings, keys, error)) {
    std::cerr << "orvane: settings not saved: " << error << '\n';
    writable = false;
  }
}

// The F1 overlay's last row names the campaign played; a click on it opens the campaign list.
void offerCampaignList(GameShell& shell, Settings& settings, const std::string& title) {
  const std::size_t row = overlaySettingRows(settings).size();
  ComfortLayer::Settings rows = shell.comfort().settings();
  shell.comfort().setSettings({[rows, title] {
                                 std::vector<SettingRow> all = rows.rows();
                                 all.push_back({"换战役", title, ""});
                                 return all;
                               },
                               [rows, row, &shell](int clicked) {
                                 if (clicked == static_cast<int>(row)) {
                                   shell.leaveForCampaignList();
                                 } else {
                                   rows.change(clicked);
                                 }
                               },
                               rows.confirmQuit,
                               [rows, row](int clicked) {
                                 if (clicked != static_cast<int>(row)) rows.changeBack(clicked);
                               }});
}

// The campaign's own defaults (campaign.toml's [defaults]) under the player's settings file:
// a value the player never set comes from the campaign. Without the file, `fromFile` as it is.
SettingsRead withCampaignDefaults(const GameFiles& files,
                                  const std::optional<fs::path>& settingsFile,
                                  SettingsRead fromFile) {
  if (!files.find("campaign.toml")) return fromFile;
  const std::string where = files.dataDir().string() + ":campaign.toml";
  const auto bytes = files.readAll("campaign.toml", kMaxCampaignTomlBytes);
  if (!bytes) {
    std::cerr << "orvane: " << where
              << ": larger than 64 KiB or unreadable; no campaign defaults\n";
    return fromFile;
  }
  const SettingsRead defaults = readCampaignDefaults(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), where);
  for (const std::string& message : defaults.messages) std::cerr << "orvane: " << message << '\n';
  if (defaults.settings == Settings{}) return fromFile;
  // The player's file read again over the campaign's values; its messages were printed already.
  SettingsRead layered =
      settingsFile ? readSettingsFile(*settingsFile, defaults.settings) : SettingsRead{};
  if (!settingsFile) layered.settings = defaults.settings;
  layered.messages.clear();
  return layered;
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures are a few megabytes each and come and go with the scenes. A fixed threshold keeps
  // every block that large in its own mapping, given back when freed; glibc otherwise raises
  // the threshold after the first such free and the next pictures stay in the heap for good.
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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

  const CampaignSearch search = campaignSearch(options, fromFile.settings, argv[0]);
  std::vector<std::string> choiceMessages;
  std::vector<CampaignChoice> choices =
      campaignChoices(search, campaignsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                      settings.addedCampaigns, choiceMessages);
  // The list comes first with two campaigns or more and nothing chosen on the command line or
  // in data_dir; the F1 overlay offers it again whenever nothing chose.
  const bool listFirst = campaignListWanted(search, choices);
  const bool listOffered = !search.commandLine && !search.settingsFile;
  std::optional<fs::path> campaign;
  if (listFirst) {
    for (const std::string& message : choiceMessages) std::cerr << "orvane: " << message << '\n';
  } else {
    const CampaignFound found = findCampaign(search);
    if (!found.campaign) {
      reportNoCampaign(found, !options.headless);
      return kExitFailure;
    }
    for (const std::string& skipped : found.skippedChoices) {
      std::cerr << "orvane: no campaign at " << skipped << "; looking further\n";
    }
    campaign = *found.campaign;
  }

  // One campaign's game: its files, and the shell over them once made.
  struct Game {
    std::unique_ptr<GameFiles> files;
    std::unique_ptr<GameShell> shell;
  };
  const auto gameFiles = [&settings](const fs::path& dataDir) -> std::unique_ptr<GameFiles> {
    auto saveDir = saveFolderFor(settings, dataDir);
    if (!saveDir) return nullptr;
    return std::make_unique<GameFiles>(dataDir, *saveDir);
  };
  // The campaign's own defaults under the player's file and the command line. After the first
  // game the file is read again (the F1 overlay may have written it); what the campaign list
  // keeps in memory stays as it is.
  bool firstGame = true;
  const auto useCampaignDefaults = [&](const GameFiles& files) {
    SettingsRead player = fromFile;
    if (!firstGame && settingsFile) {
      player = readSettingsFile(*settingsFile);
      player.messages.clear();
    }
    firstGame = false;
    Settings chosen =
        withCommandLine(withCampaignDefaults(files, settingsFile, player).settings, options);
    chosen.lastCampaign = settings.lastCampaign;
    chosen.addedCampaigns = settings.addedCampaigns;
    settings = chosen;
  };
  // The lines read in earlier runs of this campaign, before anything is shown.
  const auto openReadMarks = [](GameShell& shell, const fs::path& dataDir) {
    const auto readMarks = readMarksPlace(dataDir, std::getenv("XDG_STATE_HOME"),
                                          std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (readMarks) shell.game().readMarks.open(readMarks->file, readMarks->campaign);
  };

  if (options.headless) {
    HeadlessHost host;
    const std::optional<fs::path> settingsPath = settingsFile;
    bool writable = fromFile.writable;
    CampaignSession session(settings, host, std::move(choices),
                            [&](const std::vector<std::string_view>& keys) {
                              saveSettings(settingsPath, writable, settings, keys);
                            });
    ReplayRunner runner(session.list(),
                        replay ? std::move(replay->commands) : std::vector<ReplayCommand>{},
                        options.replayFile.value_or(""));
    Game game;
    std::unique_ptr<VirtualClock> clock;
    bool showList = listFirst;
    while (true) {
      if (showList) {
        showList = false;
        session.openList(campaign);
        runCampaignListHeadless(session.list(), &runner);
        if (session.list().outcome() == CampaignList::Outcome::Start) {
          session.remember();
          if (game.shell) game.shell->shutdown();
          game = {};
          campaign = session.list().chosen().campaign;
        } else if (game.shell && !session.list().closedWindow()) {
          game.shell->stayAfterAll();
          runner.setTarget(*game.shell);
        } else {
          if (game.shell) game.shell->shutdown();
          return runner.outputFailed() ? kExitFailure : 0;
        }
      }
      if (!game.shell) {
        game.files = gameFiles(*campaign);
        if (!game.files) return kExitFailure;
        useCampaignDefaults(*game.files);
        clock = std::make_unique<VirtualClock>();
        game.shell = std::make_unique<GameShell>(*game.files, *clock, host);
        installScenes(*game.shell, settings);
        if (listOffered) offerCampaignList(*game.shell, settings, session.titleOf(*campaign));
        applyTextSettings(*game.shell, settings);
        openReadMarks(*game.shell, *campaign);
        if (!game.shell->create()) return kExitFailure;
        game.shell->dropListener = [&session](const std::string& path) { session.drop(path); };
        session.setShell(game.shell.get());
        runner.setTarget(*game.shell);
      }
      runHeadless(*game.shell, *clock, runner);
      if (!game.shell->leaving()) break;
      showList = true;
    }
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
  // Self-voicing's voice, chosen when it is first wanted (V may turn it on later), so a game
  // played without it starts no speech service nor synthesiser.
  const auto speaker = std::make_unique<OnDemandSpeaker>([&audio] {
    std::string voiceName;
    std::unique_ptr<Speaker> opened = openSpeaker(*audio, voiceName);
    if (voiceName.empty()) {
      std::cerr << "orvane: self-voicing: no voice (neither speech-dispatcher running nor "
                   "espeak-ng's Mandarin voice)\n";
    }
    return opened;
  });
  if (settings.selfVoicing) speaker->hasVoice();  // opened now: a missing voice is said at start
  host->setPlayerKeyListener([&controls](PlayerKey key) { controls.onKey(key); });
  CampaignSession session(
      settings, *host, std::move(choices),
      [&controls](const std::vector<std::string_view>& keys) { controls.settingsChanged(keys); });
  session.list().pad().setEnabled(settings.gamepad);
  session.list().pad().setCursorSpeed(settings.gamepadCursorSpeed);
  RealClock clock;
  std::unique_ptr<ReplayRunner> runner;
  if (replay) {
    runner = std::make_unique<ReplayRunner>(session.list(), std::move(replay->commands),
                                            *options.replayFile);
  }
  int status = 0;
  {
    Game game;
    bool showList = listFirst;
    while (true) {
      if (showList) {
        showList = false;
        session.openList(campaign);
        runCampaignListWindowed(session.list(), *host, clock, runner.get());
        if (session.list().outcome() == CampaignList::Outcome::Start) {
          session.remember();
          controls.setFrameSource(nullptr);
          if (game.shell) game.shell->shutdown();
          game = {};
          campaign = session.list().chosen().campaign;
        } else if (game.shell && !session.list().closedWindow()) {
          game.shell->stayAfterAll();
          if (runner) runner->setTarget(*game.shell);
        } else {
          if (game.shell) game.shell->shutdown();
          break;
        }
      }
      if (!game.shell) {
        game.files = gameFiles(*campaign);
        if (!game.files) {
          status = kExitFailure;
          break;
        }
        useCampaignDefaults(*game.files);
        game.shell = std::make_unique<GameShell>(*game.files, clock, *host, audio.get());
        GameShell& shell = *game.shell;
        shell.setSpeaker(speaker.get());
        shell.setSelfVoicingListener([&settings, &controls](bool on) {
          settings.selfVoicing = on;
          controls.settingsChanged({setting_keys::kSelfVoicing});
        });
        installScenes(
            shell, settings,
            [&controls, &settings, &host, &openPads](const std::vector<std::string_view>& keys) {
              controls.settingsChanged(keys);
              if (settings.gamepad && host->pads() == nullptr) openPads();
            });
        if (listOffered) offerCampaignList(shell, settings, session.titleOf(*campaign));
        // Screenshots are of the game's frame, never of the overlays over it.
        controls.setFrameSource([&shell] { return shell.gameFrame(); });
        applyTextSettings(shell, settings);
        openReadMarks(shell, *campaign);
        if (!shell.create()) {
          status = kExitFailure;
          break;
        }
        shell.dropListener = [&session](const std::string& path) { session.drop(path); };
        session.setShell(&shell);
        if (runner) runner->setTarget(shell);
      }
      runWindowed(*game.shell, *host, runner.get());
      if (runner && runner->outputFailed()) status = kExitFailure;
      if (!game.shell->leaving()) break;
      showList = true;
    }
    session.setShell(nullptr);
    controls.setFrameSource(nullptr);
  }  // the game goes before the audio device and the window it plays on
  return status;
}
