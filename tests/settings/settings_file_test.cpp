/*
 * Checks reading settings from TOML text, writing changed keys back into that text, and doing both
 * on a real file. Reading returns the settings with messages and a writable flag: a bad value is
 * clamped or left at its default and the file stays writable, while text that is hardly a settings
 * file at all turns writing off. Writing takes the whole Settings but touches just the keys named.
 * A campaign's defaults can be read first and passed in as the base for the player's text. The
 * file tests also check that refused or failed updates leave the old bytes in place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/whole_file.h"
#include "settings/settings_file.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using namespace setting_keys;

// Puts the messages into a failure report, so a wrong number of them can be understood without a
// debugger.
std::string joined(const std::vector<std::string>& messages) {
  std::string all;
  for (const auto& m : messages) all += m + "\n";
  return all;
}

TEST(SettingsText, ReadsGoodFilesAndKeepsDefaultsForWhatIsBad) {
  Settings everything;
  everything.musicVolume = 40;
  everything.soundVolume = 0;
  everything.mute = true;
  everything.scale = ScaleMode::Stretch;
  everything.fullscreen = true;
  everything.dataDir = "/games/data";
  everything.saveDir = "/games/saves";
  everything.font = "/fonts/simhei.ttf";
  everything.battleReadout = true;
  everything.confirmQuit = true;
  everything.lineBreaking = LineBreaking::Chinese;
  Settings loud;
  loud.musicVolume = 100;
  loud.soundVolume = 0;
  Settings fit;
  fit.scale = ScaleMode::Fit;
  fit.soundVolume = 30;

  struct Case {
    const char* name;
    std::string text;
    Settings expected;
    std::vector<std::string> messages;  // each must appear, in this order
  };
  // Out-of-range values are treated in two ways: volumes and the cursor speed move to the nearest
  // bound, while cache size, reading times and gauge speed keep their defaults. The gauge speed
  // 4294967346 is 2^32+50; cut to 32 bits it would become 50, a valid speed, so the check has to
  // come before any narrowing.
  const Case cases[] = {
      {"empty", "", Settings{}, {}},
      {"comments only", "# nothing set\n\n   # still nothing\n", Settings{}, {}},
      {"every key",
       "music_volume = 40\nsound_volume = 0\nmute = true\nscale = \"stretch\"\nfullscreen = true\n"
       "data_dir = \"/games/data\"\nsave_dir = '/games/saves'\nfont = \"/fonts/simhei.ttf\"\n"
       "battle_readout = true\nconfirm_quit = true\nline_breaking = \"chinese\"\n",
       everything,
       {}},
      {"unknown keys and tables are ignored",
       "colour = \"red\"\nmusic_volume = 40\n[window]\nmusic_volume = 5\n",
       [] {
         // The top-level 40 counts; the key of the same name under [window] belongs to that table
         // and must not override it.
         Settings s;
         s.musicVolume = 40;
         return s;
       }(),
       {}},
      {"out of range is clamped",
       "music_volume = 250\nsound_volume = -3\n",
       loud,
       {"s.toml:1: music_volume: 250 is outside 0 to 100; using 100",
        "s.toml:2: sound_volume: -3 is outside 0 to 100; using 0"}},
      {"wrong kinds keep defaults",
       "music_volume = \"loud\"\nmute = 1\nscale = \"zoom\"\nfont = \"\"\nsound_volume = 12.5\n"
       "line_breaking = \"japanese\"\n",
       Settings{},
       {"s.toml:1: music_volume: expected a whole number", "s.toml:2: mute: expected true or false",
        "s.toml:3: scale: expected \"integer\", \"fit\" or \"stretch\"",
        "s.toml:4: font: expected a path", "s.toml:5: sound_volume: expected a whole number",
        "s.toml:6: line_breaking: expected \"original\" or \"chinese\""}},
      {"a bad line is skipped and the rest still read",
       "scale = \"fit\"\nmusic_volume = = 3\nsound_volume = 30\n",
       fit,
       {"s.toml:2: music_volume: "}},
      {"two bad lines, two messages",
       "scale = fit\nsound_volume = 30\nthis is not toml\n",
       [] {
         Settings s;
         s.soundVolume = 30;
         return s;
       }(),
       {"s.toml:1: scale: ", "s.toml:3: "}},
      {"the room for kept music",
       "music_cache_mb = 0\n",
       [] {
         Settings s;
         // Zero is a valid size and gives no message, unlike -5 in the next case.
         s.musicCacheMb = 0;
         return s;
       }(),
       {}},
      {"kept music's room is a whole number of megabytes",
       "music_cache_mb = -5\nmusic_cache_mb2 = 1\n",
       Settings{},
       {"s.toml:1: music_cache_mb: expected a whole number of megabytes"}},
      {"a key given twice",
       "sound_volume = 30\nsound_volume = 40\n",
       [] {
         Settings s;
         // The first value wins, and the message names the second line.
         s.soundVolume = 30;
         return s;
       }(),
       {"s.toml:2: sound_volume: "}},
      {"the game controller",
       "gamepad = false\ngamepad_cursor_speed = 900\n",
       [] {
         Settings s;
         s.gamepad = false;
         s.gamepadCursorSpeed = 900;
         return s;
       }(),
       {}},
      {"the cursor speed is kept within its bounds",
       "gamepad_cursor_speed = 0\n",
       [] {
         Settings s;
         s.gamepadCursorSpeed = 50;
         return s;
       }(),
       {"s.toml:1: gamepad_cursor_speed: 0 is outside 50 to 3000; using 50"}},
      {"the game controller's wrong kinds keep defaults",
       "gamepad = \"yes\"\ngamepad_cursor_speed = 2.5\n",
       Settings{},
       {"s.toml:1: gamepad: expected true or false",
        "s.toml:2: gamepad_cursor_speed: expected a whole number from 50 to 3000"}},
      // Reading: skip what was read, auto-advance.
      {"reading",
       "ctrl_skips_read_only = true\nauto_advance = true\nauto_min_ms = 800\nauto_ms_per_char = "
       "0\n",
       [] {
         Settings s;
         s.ctrlSkipsReadOnly = true;
         s.autoAdvance = true;
         s.autoMinMs = 800;
         // 0 lies within the allowed 0 to 1000 and is taken without a message.
         s.autoMsPerChar = 0;
         return s;
       }(),
       {}},
      {"reading's bad values keep defaults",
       "auto_advance = 1\nauto_min_ms = -1\nauto_ms_per_char = 1001\n",
       Settings{},
       {"s.toml:1: auto_advance: expected true or false",
        "s.toml:2: auto_min_ms: expected a whole number of milliseconds from 0 to 60000",
        "s.toml:3: auto_ms_per_char: expected a whole number of milliseconds from 0 to 1000"}},
      // A gentler gauge, hit-zone marks and focus.
      {"the gauge and focus options",
       "gauge_speed = 75\ngauge_marks = true\npause_on_focus_loss = true\nmute_on_focus_loss = "
       "true\n",
       [] {
         Settings s;
         s.gaugeSpeed = 75;
         s.gaugeMarks = s.pauseOnFocusLoss = s.muteOnFocusLoss = true;
         return s;
       }(),
       {}},
      {"the gauge's speed is one of three",
       "gauge_speed = 60\ngauge_speed2 = 1\n",
       Settings{},
       {"s.toml:1: gauge_speed: expected 100, 75 or 50"}},
      {"a gauge speed far out of range does not wrap into a good one",
       "gauge_speed = 4294967346\npause_on_focus_loss = 1\n",
       Settings{},
       {"s.toml:1: gauge_speed: expected 100, 75 or 50",
        "s.toml:2: pause_on_focus_loss: expected true or false"}},
      // Battle HUD and defence guard.
      {"the battle HUD and the defence guard",
       "battle_hud = true\ndefence_guard = true\n",
       [] {
         Settings s;
         s.battleHud = true;
         s.defenceGuard = true;
         return s;
       }(),
       {}},
      {"the battle HUD's wrong kind keeps the default",
       "battle_hud = \"on\"\n",
       Settings{},
       {"s.toml:1: battle_hud: expected true or false"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsRead read = readSettingsText(c.text, "s.toml");
    EXPECT_EQ(read.settings, c.expected);
    // Bad values alone do not block later writes, even when each line of the file has one.
    EXPECT_TRUE(read.writable);
    // The loop below indexes both lists by the expected size, so the test must stop here when the
    // sizes differ.
    ASSERT_EQ(read.messages.size(), c.messages.size()) << joined(read.messages);
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      // rfind from position 0 tests for a prefix, so a case can leave out the end of a message
      // where the exact wording does not matter.
      EXPECT_EQ(read.messages[i].rfind(c.messages[i], 0), 0u) << read.messages[i];
    }
  }
}

// A campaign's [defaults] sit under the player's file: what the player set wins, what the
// player never set comes from the campaign.
TEST(CampaignDefaults, TheCampaignFillsWhatThePlayerNeverSet) {
  const std::string campaign =
      "title = \"t\"\n[defaults]\nbattle_hud = true\nline_breaking = \"chinese\"\n"
      "music_volume = 60\nsave_dir = \"/elsewhere\"\nmute = \"yes\"\n";
  const SettingsRead defaults = readCampaignDefaults(campaign, "c.toml");
  Settings expected;
  expected.battleHud = true;
  expected.lineBreaking = LineBreaking::Chinese;
  expected.musicVolume = 60;
  EXPECT_EQ(defaults.settings, expected)
      << "the save folder is the player's; a bad value is left out";
  ASSERT_EQ(defaults.messages.size(), 2u) << joined(defaults.messages);
  EXPECT_EQ(defaults.messages[0].rfind("c.toml:6: save_dir: ", 0), 0u) << defaults.messages[0];
  EXPECT_EQ(defaults.messages[1].rfind("c.toml:7: mute: expected true or false", 0), 0u);

  // The campaign's settings go in as the base, so a key missing from the player's text keeps the
  // campaign's value rather than the built-in default.
  const SettingsRead player =
      readSettingsText("battle_hud = false\nsound_volume = 20\n", "s.toml", defaults.settings);
  EXPECT_FALSE(player.settings.battleHud) << "the player's file wins";
  EXPECT_EQ(player.settings.soundVolume, 20);
  EXPECT_EQ(player.settings.lineBreaking, LineBreaking::Chinese) << "never set by the player";
  EXPECT_EQ(player.settings.musicVolume, 60);

  EXPECT_EQ(readCampaignDefaults("title = \"only a title\"\n", "c.toml").settings, Settings{});
  const SettingsRead broken = readCampaignDefaults("[defaults\nbattle_hud = true\n", "c.toml");
  EXPECT_EQ(broken.settings, Settings{});
  ASSERT_EQ(broken.messages.size(), 1u);
  EXPECT_EQ(broken.messages[0].rfind("c.toml:1: ", 0), 0u) << broken.messages[0];
}

// Self-voicing.
TEST(SettingsText, SelfVoicingIsAFlagOffByDefault) {
  EXPECT_FALSE(Settings{}.selfVoicing);
  const SettingsRead on = readSettingsText("self_voicing = true\n", "s.toml");
  EXPECT_TRUE(on.settings.selfVoicing);
  EXPECT_TRUE(on.messages.empty());
  EXPECT_EQ(settingValueText(on.settings, setting_keys::kSelfVoicing), "true");
  const SettingsRead wrong = readSettingsText("self_voicing = \"yes\"\n", "s.toml");
  EXPECT_FALSE(wrong.settings.selfVoicing);
  ASSERT_EQ(wrong.messages.size(), 1u);
  EXPECT_EQ(wrong.messages[0].rfind("s.toml:1: self_voicing: expected true or false", 0), 0u);
}

TEST(SettingsText, GarbageIsNotSettingsAndIsNeverRewritten) {
  std::string garbage;
  std::mt19937 random(7);
  // Bytes run from 1 to 255, leaving out NUL, so this is not refused merely for holding one. The
  // fixed seed gives the same bytes in each run.
  for (int i = 0; i < 4000; ++i) garbage += static_cast<char>(1 + random() % 255);
  std::string manyBadLines;
  for (int i = 0; i < 20; ++i) manyBadLines += "= = =\n";
  for (const std::string& text : {garbage, manyBadLines}) {
    const SettingsRead read = readSettingsText(text, "s.toml");
    EXPECT_EQ(read.settings, Settings{});
    // Rewriting such a text could destroy a file that was never meant as settings, so it is marked
    // as not writable. The messages are capped as well: twenty bad lines may give at most ten.
    EXPECT_FALSE(read.writable);
    EXPECT_FALSE(read.messages.empty());
    EXPECT_LE(read.messages.size(), 10u);
  }
}

TEST(SettingsText, UpdatesValuesInPlaceKeepingCommentsUnknownKeysAndTables) {
  const std::string original =
      "# my settings\n"
      "music_volume = 80   # loud enough\n"
      "  fullscreen=false\n"
      "colour = \"red\"\n"
      "\n"
      "[window]\n"
      "mute = false\n";
  Settings s;
  s.musicVolume = 30;
  s.fullscreen = true;
  s.mute = true;
  // Existing keys change where they stand, with their spacing and comments. "mute" has no
  // top-level line yet, and the one under [window] is a different key, so a new line goes in
  // before the first table header; put at the end of the text, it would belong to [window].
  const std::string updated = updatedSettingsText(original, s, {kMusicVolume, kFullscreen, kMute});
  EXPECT_EQ(updated,
            "# my settings\n"
            "music_volume = 30   # loud enough\n"
            "  fullscreen=true\n"
            "colour = \"red\"\n"
            "\n"
            "mute = true\n"
            "\n"
            "[window]\n"
            "mute = false\n");
  // What was written reads back, with the table's own key still its own.
  EXPECT_EQ(readSettingsText(updated, "s.toml").settings.musicVolume, 30);
  EXPECT_TRUE(readSettingsText(updated, "s.toml").settings.mute);

  // Strings are written with TOML's escapes; a last line without newline gets one.
  Settings withFont;
  withFont.font = "/fonts/a \"b\"\\c.ttf";
  // "scale" is replaced in place although its line lacks a newline, and "font" is appended after
  // it. Without the added newline the two would run together. The single quotes give way to double
  // ones, the form in which the path's quotes and backslash can be escaped.
  const std::string withPath = updatedSettingsText("scale = 'fit'", withFont, {kFont, kScale});
  EXPECT_EQ(withPath, "scale = \"integer\"\nfont = \"/fonts/a \\\"b\\\"\\\\c.ttf\"\n");
  EXPECT_EQ(readSettingsText(withPath, "s.toml").settings.font, withFont.font);
}

// The campaign list's added campaigns: a one-line list, rewritten in place past a '#' or ']'
// inside a path, its comment kept; an entry that is no path is left out with a message.
TEST(SettingsText, AddedCampaignsAreAListOfPathsUpdatedInPlace) {
  Settings s;
  s.addedCampaigns = {"/games/a#1", "/games/b]\"x\""};
  // Both '#' and ']' appear inside quotes here. Looking for the first of either would cut the old
  // list short and leave part of it behind as broken text.
  const std::string original = "added_campaigns = [\"/old#\", \"/x]\"]   # dropped\nmute = false\n";
  const std::string updated = updatedSettingsText(original, s, {kAddedCampaigns});
  EXPECT_EQ(
      updated,
      "added_campaigns = [\"/games/a#1\", \"/games/b]\\\"x\\\"\"]   # dropped\nmute = false\n");
  const SettingsRead read = readSettingsText(updated, "s.toml");
  EXPECT_TRUE(read.messages.empty());
  EXPECT_EQ(read.settings.addedCampaigns, s.addedCampaigns);

  // Each bad entry costs only itself: the number and the empty string give one message apiece, and
  // "/ok" is kept. A value that is no list gives one message and no campaigns.
  const SettingsRead bad = readSettingsText("added_campaigns = [\"/ok\", 3, \"\"]\n", "s.toml");
  EXPECT_EQ(bad.settings.addedCampaigns, std::vector<fs::path>{"/ok"});
  EXPECT_EQ(bad.messages.size(), 2u);
  const SettingsRead notAList = readSettingsText("added_campaigns = \"/one\"\n", "s.toml");
  EXPECT_TRUE(notAList.settings.addedCampaigns.empty());
  ASSERT_EQ(notAList.messages.size(), 1u);
  EXPECT_NE(notAList.messages[0].find("added_campaigns"), std::string::npos);
}

// Works in a temporary folder with a random name, so runs side by side do not meet. The "orvane"
// folder inside it is not made here; tests that need it create it, and the first-change test
// relies on its absence.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("orvane-settings-" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    file = root / "orvane" / "settings.toml";
  }
  // The error_code overloads keep a failed clean-up from throwing, and full owner rights come back
  // first so that the removal can go through.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }
  // Reads the bytes unchanged; a file that cannot be opened gives an empty string.
  std::string contents() const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  fs::path root;
  fs::path file;
};

TEST_F(SettingsFileTest, PathFollowsXdgThenHome) {
  EXPECT_EQ(settingsFilePath("/cfg", "/home/a"), fs::path("/cfg/orvane/settings.toml"));
  // A relative configuration folder is passed over like a missing one, since it would depend on
  // the directory the game was started from. With neither folder usable there is no path at all,
  // and the result is empty.
  EXPECT_EQ(settingsFilePath("cfg", "/home/a"), fs::path("/home/a/.config/orvane/settings.toml"));
  EXPECT_EQ(settingsFilePath(nullptr, "/home/a"), fs::path("/home/a/.config/orvane/settings.toml"));
  EXPECT_FALSE(settingsFilePath(nullptr, ""));
}

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndIsMadeOnTheFirstChange) {
  // A missing file is the normal first start: no message, and writing stays allowed so that the
  // first change can create the file and its folder.
  const SettingsRead read = readSettingsFile(file);
  EXPECT_EQ(read.settings, Settings{});
  EXPECT_TRUE(read.messages.empty());
  EXPECT_TRUE(read.writable);

  Settings s;
  s.soundVolume = 60;
  std::string error;
  ASSERT_TRUE(updateSettingsFile(file, s, {kSoundVolume}, error)) << error;
  EXPECT_EQ(readSettingsFile(file).settings.soundVolume, 60);
  // Only the changed key is written; no temporary file is left behind.
  EXPECT_EQ(contents().find("music_volume"), std::string::npos);
  // The folder holds one entry, the settings file itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, WhatCannotBeReadIsReportedAndLeftAlone) {
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* message;
  };
  // The long line is a valid comment and the text around it is good TOML, so size is the one
  // reason left to refuse it. The comment alone already passes the limit by two bytes.
  const std::string huge = "# " + std::string(kMaxSettingsFileBytes, 'x') + "\nmute = true\n";
  std::string binary = "mute = true\n";
  binary += '\0';
  const Case cases[] = {
      {"a folder", [&] { fs::create_directories(file); }, "is a folder"},
      {"too large", [&] { std::ofstream(file) << huge; }, "larger than 64 KiB"},
      {"binary", [&] { std::ofstream(file, std::ios::binary) << binary; }, "is not a text file"},
      {"a fifo", [&] { ::mkfifo(file.c_str(), 0600); }, "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, because mkfifo, for one, fails when the name is
    // already taken.
    fs::remove_all(root / "orvane");
    fs::create_directories(root / "orvane");
    c.make();
    // Reading a fifo that has no writer would block the test, so contents are compared for regular
    // files only.
    const auto before = fs::is_regular_file(file) ? contents() : std::string();
    const SettingsRead read = readSettingsFile(file);
    EXPECT_EQ(read.settings, Settings{});
    EXPECT_FALSE(read.writable);
    ASSERT_EQ(read.messages.size(), 1u);
    EXPECT_NE(read.messages[0].find(file.string()), std::string::npos) << read.messages[0];
    EXPECT_NE(read.messages[0].find(c.message), std::string::npos) << read.messages[0];

    Settings s;
    s.mute = true;
    std::string error;
    // The update has to refuse as well: it was given a sound Settings object, but writing would
    // replace something it could not read.
    EXPECT_FALSE(updateSettingsFile(file, s, {kMute}, error));
    EXPECT_FALSE(error.empty());
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(contents(), before);
    }
  }
}

// A rename onto the link's own path would replace the link with a plain file and leave the linked
// file outdated, so the update has to follow the link to its target first.
TEST_F(SettingsFileTest, ALinkedFileIsWrittenWhereItLivesAndTheLinkStays) {
  fs::create_directories(root / "dotfiles");
  fs::create_directories(file.parent_path());
  std::ofstream(root / "dotfiles" / "orvane.toml") << "# kept in my dotfiles\nmute = false\n";
  fs::create_symlink(root / "dotfiles" / "orvane.toml", file);
  Settings s;
  s.mute = true;
  std::string error;
  ASSERT_TRUE(updateSettingsFile(file, s, {kMute}, error)) << error;
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(contents(), "# kept in my dotfiles\nmute = true\n");
}

TEST_F(SettingsFileTest, UnreadableFileIsReportedAndKept) {
  // Permission bits do not stop root, so the file would be readable and the test would fail for
  // the wrong reason.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "mute = true\n";
  fs::permissions(file, fs::perms::none);
  const SettingsRead read = readSettingsFile(file);
  EXPECT_FALSE(read.settings.mute);
  EXPECT_FALSE(read.writable);
  std::string error;
  // The folder is still writable, so replacing the file by a rename would succeed and lose its
  // contents. The refusal has to come from the failed read.
  EXPECT_FALSE(updateSettingsFile(file, Settings{}, {kMute}, error));
  // Read access is given back so that the test itself can compare the bytes.
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_EQ(contents(), "mute = true\n");
}

TEST_F(SettingsFileTest, AFailedWriteKeepsTheOldFile) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "# kept\nmusic_volume = 10\n";
  // The temporary file's name is taken by a folder: the write fails before the rename.
  fs::create_directories(temporaryFileFor(file));
  Settings s;
  s.musicVolume = 90;
  std::string error;
  // The new text goes to the temporary path first, so a failure there leaves the old file whole,
  // comment included, rather than cut short.
  EXPECT_FALSE(updateSettingsFile(file, s, {kMusicVolume}, error));
  EXPECT_EQ(contents(), "# kept\nmusic_volume = 10\n");
}

}  // namespace
}  // namespace orvane
