/*
 * Checks the path from program arguments to the settings and folders the game uses.
 * parseCommandLine yields either options or an error text, and withCommandLine lays the options
 * that were given over settings from elsewhere, leaving the others as they were. The later tests
 * cover where read marks and saves are kept, passing the environment's folders in as arguments so
 * that the real environment plays no part. The save tests do create folders, inside a temporary
 * root of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/command_line.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A value may follow as the next argument or after an equals sign. No arguments at all is valid
// too.
TEST(CommandLine, ReadsEveryOptionInBothForms) {
  auto r = parseCommandLine({"--data", "d", "--save-dir=s", "--headless", "--replay", "r.txt"});
  // The message after << is evaluated on failure alone, so error is dereferenced just when it
  // holds a text.
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.options.dataDir, fs::path("d"));
  EXPECT_EQ(r.options.saveDir, fs::path("s"));
  EXPECT_EQ(r.options.replayFile, "r.txt");
  EXPECT_TRUE(r.options.headless);
  EXPECT_FALSE(r.options.help);
  EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
  EXPECT_FALSE(parseCommandLine({}).error);
}

// Covers a value missing at the end, an empty value after the equals sign, an unknown option, a
// bare word, and a value given to a switch that takes none.
TEST(CommandLine, RejectsUnknownAndValuelessOptions) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"--data"}, {"--replay"}, {"--save-dir="}, {"--fast"}, {"game"}, {"--headless=1"}}) {
    EXPECT_TRUE(parseCommandLine(args).error) << args[0];
  }
}

TEST(CommandLine, EverySettingIsAnOptionAndWinsOverTheFile) {
  auto r = parseCommandLine({"--music-volume", "30", "--sound-volume=0", "--mute", "--scale", "fit",
                             "--fullscreen", "--font", "/f/hei.ttf", "--battle-readout",
                             "--no-confirm-quit", "--line-breaking", "chinese", "--self-voicing"});
  ASSERT_FALSE(r.error) << *r.error;
  // Differs from the command line in volume, scale and quit confirmation, so the checks below show
  // who wins. The data folder is set here alone and must survive.
  Settings file;
  file.musicVolume = 80;
  file.scale = ScaleMode::Stretch;
  file.confirmQuit = true;
  file.dataDir = "/from/file";
  const Settings s = withCommandLine(file, r.options);
  EXPECT_EQ(s.musicVolume, 30);
  // Zero is a given value, not an absent one: it must reach the settings like 30 does.
  EXPECT_EQ(s.soundVolume, 0);
  EXPECT_TRUE(s.mute);
  EXPECT_EQ(s.scale, ScaleMode::Fit);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.font, fs::path("/f/hei.ttf"));
  EXPECT_TRUE(s.battleReadout);
  EXPECT_FALSE(s.confirmQuit);
  EXPECT_EQ(s.lineBreaking, LineBreaking::Chinese);
  EXPECT_TRUE(s.selfVoicing);
  EXPECT_EQ(s.dataDir, fs::path("/from/file"));  // not given: the file's stands

  // The negative switches turn a file's choice off; nothing given changes nothing.
  file.mute = true;
  file.fullscreen = true;
  const Settings off = withCommandLine(file, parseCommandLine({"--no-mute", "--windowed"}).options);
  EXPECT_FALSE(off.mute);
  EXPECT_FALSE(off.fullscreen);
  // An empty command line must give back equal settings, on and off switches included; an option
  // not given therefore has to stay distinguishable from one given as off.
  EXPECT_EQ(withCommandLine(file, parseCommandLine({}).options), file);
  EXPECT_EQ(withCommandLine(file, parseCommandLine({"--data", "d"}).options).dataDir,
            fs::path("d"));
}

// Switching the controller off leaves its cursor speed of 700 alone, as the two are separate
// settings.
TEST(CommandLine, GameControllerOptions) {
  Settings file;
  file.gamepadCursorSpeed = 700;
  const Settings s = withCommandLine(file, parseCommandLine({"--no-gamepad"}).options);
  EXPECT_FALSE(s.gamepad);
  EXPECT_EQ(s.gamepadCursorSpeed, 700);
  const auto r = parseCommandLine({"--gamepad", "--gamepad-cursor-speed", "1200"});
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_TRUE(withCommandLine(file, r.options).gamepad);
  EXPECT_EQ(withCommandLine(file, r.options).gamepadCursorSpeed, 1200);
  // Just outside the range at either end, and not a number. Each must be refused rather than
  // clamped, with the option named in the message.
  for (const char* bad : {"49", "3001", "fast"}) {
    const auto refused = parseCommandLine({"--gamepad-cursor-speed", bad});
    ASSERT_TRUE(refused.error) << bad;
    EXPECT_NE(refused.error->find("--gamepad-cursor-speed"), std::string::npos) << *refused.error;
  }
  // A switch and its opposite together are an error; the last one does not simply win.
  EXPECT_TRUE(parseCommandLine({"--gamepad", "--no-gamepad"}).error);
}

TEST(CommandLine, ReadingOptions) {
  const auto r = parseCommandLine({"--ctrl-skips-read-only", "--auto-advance", "--auto-min-ms",
                                   "900", "--auto-ms-per-char=45"});
  ASSERT_FALSE(r.error) << *r.error;
  const Settings s = withCommandLine(Settings{}, r.options);
  EXPECT_TRUE(s.ctrlSkipsReadOnly);
  EXPECT_TRUE(s.autoAdvance);
  EXPECT_EQ(s.autoMinMs, 900);
  EXPECT_EQ(s.autoMsPerChar, 45);
  // Starts from settings with both switches on, so that the opposite forms have something to turn
  // off.
  Settings on = s;
  const Settings off =
      withCommandLine(on, parseCommandLine({"--ctrl-skips-all", "--no-auto-advance"}).options);
  EXPECT_FALSE(off.ctrlSkipsReadOnly);
  EXPECT_FALSE(off.autoAdvance);
  // One below zero and one above each upper limit. The equals form keeps each case a single
  // argument.
  for (const char* bad : {"--auto-min-ms=-1", "--auto-min-ms=60001", "--auto-ms-per-char=1001"}) {
    EXPECT_TRUE(parseCommandLine({bad}).error) << bad;
  }
}

// The arguments after the data folder are the state folder, the shared data folder and the home
// folder. A campaign lying in orvane/campaigns under the shared data folder goes by its plain
// name, as that name is unique there.
TEST(CommandLine, ReadMarksAreKeptPerCampaignInTheStateFolder) {
  const auto kept = readMarksPlace("/x/share/orvane/campaigns/Stars", "/x/state", "/x/share", "/h");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->file, fs::path("/x/state/orvane/read/Stars.marks"));
  EXPECT_EQ(kept->campaign, "Stars");
  // Any other folder: its name and a hash of where it is, so two "gamedata" never share.
  const auto a = readMarksPlace("/games/a/gamedata", nullptr, nullptr, "/h");
  // The trailing slash must not leave the name empty, and with no state folder given the place
  // falls back to .local/state under the home folder.
  const auto b = readMarksPlace("/games/b/gamedata/", nullptr, nullptr, "/h");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->file.parent_path(), fs::path("/h/.local/state/orvane/read"));
  // rfind from position 0 tests for a prefix, so the hash itself is not pinned down here.
  EXPECT_EQ(a->campaign.rfind("gamedata-", 0), 0u);
  EXPECT_NE(a->file, b->file);
  // A relative state folder counts as none, and without a home folder nowhere is left: the result
  // is empty and no marks can be kept.
  EXPECT_FALSE(readMarksPlace("/games/a", "relative", nullptr, nullptr));
}

TEST(CommandLine, GaugeAndFocusOptions) {
  Settings file;
  file.gaugeSpeed = 75;
  file.pauseOnFocusLoss = true;
  EXPECT_EQ(withCommandLine(file, parseCommandLine({}).options), file);
  const auto r = parseCommandLine(
      {"--gauge-speed", "50", "--gauge-marks", "--no-pause-on-focus-loss", "--mute-on-focus-loss"});
  ASSERT_FALSE(r.error) << *r.error;
  const Settings s = withCommandLine(file, r.options);
  EXPECT_EQ(s.gaugeSpeed, 50);
  EXPECT_TRUE(s.gaugeMarks);
  EXPECT_FALSE(s.pauseOnFocusLoss);
  EXPECT_TRUE(s.muteOnFocusLoss);
  // The speed comes from a fixed set rather than a range: 60 is refused although it lies between
  // the valid 50 and 75.
  for (const char* bad : {"60", "0", "150", "slow"}) {
    const auto refused = parseCommandLine({"--gauge-speed", bad});
    ASSERT_TRUE(refused.error) << bad;
    EXPECT_NE(refused.error->find("--gauge-speed"), std::string::npos) << *refused.error;
  }
}

// Battle HUD and defence guard: the command line wins over what the file and the campaign's
// defaults gave.
TEST(CommandLine, BattleHudAndDefenceGuard) {
  // Stands for settings already merged from the file and the campaign. The command line comes
  // last, so --no-battle-hud beats the campaign's choice, while an empty command line lets it
  // stand.
  Settings layered;
  layered.battleHud = true;  // from the campaign's defaults
  const Settings s =
      withCommandLine(layered, parseCommandLine({"--no-battle-hud", "--defence-guard"}).options);
  EXPECT_FALSE(s.battleHud);
  EXPECT_TRUE(s.defenceGuard);
  EXPECT_TRUE(withCommandLine(layered, parseCommandLine({}).options).battleHud);
  EXPECT_TRUE(parseCommandLine({"--defence-guard", "--no-defence-guard"}).error);
}

// A player must be able to tell from the message which argument was wrong. The cases cover out of
// range, not a number, too many digits for 64 bits, missing and empty values, unknown words, and a
// contradiction, where the second switch is the one named.
TEST(CommandLine, BadValuesAreNamedInTheError) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the error must mention
  };
  const Case cases[] = {
      {{"--music-volume", "101"}, "--music-volume"},
      {{"--music-volume=-1"}, "--music-volume"},
      {{"--sound-volume", "loud"}, "--sound-volume"},
      {{"--sound-volume", "99999999999999999999"}, "--sound-volume"},
      {{"--music-volume"}, "--music-volume"},
      {{"--scale", "zoom"}, "--scale"},
      {{"--scale"}, "--scale"},
      {{"--line-breaking", "japanese"}, "--line-breaking"},
      {{"--font="}, "--font"},
      {{"--mute=2"}, "mute"},
      {{"--fullscreen", "--bogus"}, "--bogus"},
      {{"--mute", "--no-mute"}, "--no-mute"},
  };
  for (const Case& c : cases) {
    const auto r = parseCommandLine(c.args);
    // Stops the test here, since the next line dereferences the error.
    ASSERT_TRUE(r.error) << c.args[0];
    EXPECT_NE(r.error->find(c.named), std::string::npos) << *r.error;
  }
}

TEST(CommandLine, HelpListsEveryOptionWithDefaultsAndVersionIsKnown) {
  const std::string help = usageText();
  // The list holds default values as well as options, so a changed default has to be changed in
  // the help and here together.
  for (const char* option :
       {"--data", "--save-dir", "--headless", "--replay", "--music-volume", "--sound-volume",
        "--mute", "--scale", "--fullscreen", "--font", "--line-breaking", "--version", "--help",
        "default: 100", "default: integer", "default: original"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_TRUE(parseCommandLine({"--version"}).options.version);
  EXPECT_EQ(versionText().rfind("orvane ", 0), 0u);
}

// Gives each test a fresh root with an empty data folder and no SAVE in it. The random number in
// the name keeps runs at the same time apart.
class SaveDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("orvane-save-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "data");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

// With no SAVE present the folder is created in capitals. Once a lower-case save exists it is used
// as it is, so that no second folder appears beside it on a case-sensitive file system.
TEST_F(SaveDirTest, UsesTheDataFoldersSaveOfAnyCase) {
  std::string error;
  auto dir = chooseSaveDir(root / "data", nullptr, nullptr, error);
  ASSERT_TRUE(dir) << error;
  EXPECT_EQ(*dir, root / "data" / "SAVE");
  EXPECT_TRUE(fs::is_directory(*dir));

  fs::remove(root / "data" / "SAVE");
  fs::create_directory(root / "data" / "save");
  dir = chooseSaveDir(root / "data", nullptr, nullptr, error);
  ASSERT_TRUE(dir) << error;
  EXPECT_EQ(*dir, root / "data" / "save");
}

TEST_F(SaveDirTest, FallsBackToXdgThenHomeWhenTheDataCannotHoldSaves) {
  // A data folder whose SAVE is a file cannot hold a SAVE folder (as a read-only one cannot;
  // that case cannot be set up when the tests run as root).
  fs::create_directories(root / "plain-file");
  std::ofstream(root / "plain-file" / "SAVE") << "x";
  std::string error;
  const std::string xdg = (root / "xdg").string();
  // The data folder is tried first, then the XDG one, then home. Here the XDG folder serves, so
  // the unusable home path must do no harm.
  auto dir = chooseSaveDir(root / "plain-file", xdg.c_str(), "/nonexistent-home", error);
  ASSERT_TRUE(dir) << error;
  EXPECT_EQ(*dir, root / "xdg" / "orvane" / "SAVE");

  const std::string home = (root / "home").string();
  // A relative XDG path is passed over as if it were unset, which brings the home folder into
  // play.
  dir = chooseSaveDir(root / "plain-file", "relative/ignored", home.c_str(), error);
  ASSERT_TRUE(dir) << error;
  EXPECT_EQ(*dir, root / "home" / ".local" / "share" / "orvane" / "SAVE");
  EXPECT_TRUE(fs::is_directory(*dir));

  // With neither folder to fall back on there is no result, and the reason is left in error.
  EXPECT_FALSE(chooseSaveDir(root / "plain-file", nullptr, nullptr, error));
  EXPECT_FALSE(error.empty());
}

// Saves of kept campaigns and of zip archives go to orvane/saves under the campaign's name, so
// replacing a campaign does not take its saves along.
TEST_F(SaveDirTest, CampaignsThePlayerKeepsSaveOutsideThemselves) {
  const std::string xdg = (root / "xdg").string();
  const fs::path campaigns = root / "xdg" / "orvane" / "campaigns";
  fs::create_directories(campaigns / "Deep Space" / "inner" / "SIN");
  // Not a real archive, just three letters: the place is chosen without reading a valid zip.
  std::ofstream(campaigns / "Frontier.zip") << "zip";
  std::ofstream(root / "elsewhere.zip") << "zip";
  struct Case {
    fs::path data;
    std::optional<fs::path> expected;
  };
  // A folder deeper inside a campaign still saves under the campaign's own name, so inner gives
  // Deep Space. An archive drops its extension, wherever it lies.
  const Case cases[] = {
      {campaigns / "Deep Space", root / "xdg" / "orvane" / "saves" / "Deep Space"},
      {campaigns / "Deep Space" / "inner", root / "xdg" / "orvane" / "saves" / "Deep Space"},
      {campaigns / "Frontier.zip", root / "xdg" / "orvane" / "saves" / "Frontier"},
      {root / "elsewhere.zip", root / "xdg" / "orvane" / "saves" / "elsewhere"},
      {root / "data", std::nullopt},  // a folder of the player's own keeps its SAVE
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keptCampaignSaveDir(c.data, xdg.c_str(), nullptr), c.expected) << c.data;
    std::string error;
    const auto dir = chooseSaveDir(c.data, xdg.c_str(), nullptr, error);
    ASSERT_TRUE(dir) << error;
    // Where no special place applies, the expected folder is the ordinary SAVE in the data folder.
    EXPECT_EQ(*dir, c.expected.value_or(root / "data" / "SAVE"));
  }
  // Nothing was written into the campaigns.
  EXPECT_FALSE(fs::exists(campaigns / "Deep Space" / "SAVE"));
  EXPECT_FALSE(fs::exists(campaigns / "Deep Space" / "inner" / "SAVE"));
}

}  // namespace
}  // namespace orvane
