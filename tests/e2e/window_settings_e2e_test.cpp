// The program as the player starts it: settings files good and bad, options, no display, and
// scaling that changes nothing the game does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "../support/program_run.h"

namespace {

namespace fs = std::filesystem;

using orvane::testing::ProgramRun;
using orvane::testing::runCommand;

// Gives the file's bytes unchanged. A file that can't be opened gives an empty string, the same as
// an empty file, so callers that care about the difference check for it themselves.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Runs the built program through a command line against a private copy of the sample data. HOME
// and XDG_CONFIG_HOME both point into `dir`, which keeps the settings of whoever runs the tests
// out of play. Setup makes the settings folder but not the file, so each test decides what the
// program finds there.
class WindowAndSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes running at the same time out of each other's folders,
    // which TearDown deletes whole.
    dir = fs::temp_directory_path() / ("orvane-window-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "config" / "orvane");
    fs::copy(ORVANE_SAMPLE_DATA, dir / "data", fs::copy_options::recursive);
    settings = dir / "config" / "orvane" / "settings.toml";
  }
  void TearDown() override { fs::remove_all(dir); }

  // The program with its settings in our folder; `env` holds env's options and variables
  // (`-u DISPLAY SDL_AUDIODRIVER=dummy`).
  ProgramRun run(const std::string& args, const std::string& env = "") {
    // `env` comes first because env takes its -u options only before the variables. timeout stops
    // a hung program after 30 seconds and then exits with 124, which matches none of the statuses
    // expected here. With 2>&1 the messages on stderr land in the output that the tests search.
    const std::string command = "timeout 30 env " + env + " XDG_CONFIG_HOME='" +
                                (dir / "config").string() + "' HOME='" + dir.string() + "' '" +
                                ORVANE_PROGRAM + "' " + args + " 2>&1";
    return runCommand(command);
  }

  // A headless run on the sample data that shows the title and writes its state.
  ProgramRun playHeadless(const std::string& extra = "") {
    // The stream is a temporary, so the replay is flushed and closed before the program opens it.
    std::ofstream(dir / "replay.txt") << "wait 1500\nstate " << (dir / "state.json").string() << "\n";
    return run("--headless --save-dir '" + (dir / "saves").string() + "' --replay '" +
               (dir / "replay.txt").string() + "' " + extra);
  }
  std::string dataOption() const { return "--data '" + (dir / "data").string() + "'"; }

  fs::path dir;
  fs::path settings;
};

TEST_F(WindowAndSettings, NoDisplayEndsWithStatusOneAndSaysHowToRunHeadless) {
  // No X11 or Wayland to reach and no driver asked for: SDL falls back to its offscreen driver.
  const ProgramRun r = run(dataOption(), "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
  // The message is checked along with the status because a missing data folder also ends with 1.
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("no display found"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;

  // Asking for the offscreen driver is a choice: the window opens there, and closing it ends
  // the game normally.
  std::ofstream(dir / "close.txt") << "wait 200\nclose\n";
  const ProgramRun asked = run(dataOption() + " --replay '" + (dir / "close.txt").string() + "'",
                               "-u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(asked.status, 0) << asked.output;
}

TEST_F(WindowAndSettings, BadSettingsFilesNeverStopTheGameNorGetLost) {
  struct Case {
    const char* name;
    // Kept as a function and called only on the case's turn, since every case writes to the same
    // path.
    std::function<void()> make;
    const char* message;  // "" for none
  };
  std::string binary = "music_volume = 10\n";
  // The length is given because the literal starts with a zero byte; without it the string would
  // end there and add nothing.
  binary += std::string("\0\x01\xFF\xFE", 4);
  const Case cases[] = {
      {"empty", [&] { std::ofstream(settings) << ""; }, ""},
      {"unknown keys", [&] { std::ofstream(settings) << "[x]\ny = 1\nzoom = \"max\"\n"; }, ""},
      {"a bad line", [&] { std::ofstream(settings) << "mute = true\nscale = = 3\n"; },
       "settings.toml:2: scale: "},
      {"out of range", [&] { std::ofstream(settings) << "sound_volume = 1000\n"; },
       "settings.toml:1: sound_volume: 1000 is outside 0 to 100; using 100"},
      {"binary", [&] { std::ofstream(settings, std::ios::binary) << binary; }, "is not a text file"},
      {"huge", [&] { std::ofstream(settings) << std::string(1 << 20, '#'); }, "larger than"},
      {"a folder", [&] { fs::create_directories(settings); }, "is a folder"},
      {"data folder missing but given on the command line",
       [&] { std::ofstream(settings) << "data_dir = \"/nonexistent/orvane\"\n"; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all and not remove, so that whatever the case before left goes, file or folder. A
    // folder still standing at this path would keep the next case from writing its file.
    fs::remove_all(settings);
    c.make();
    const std::string before = fs::is_regular_file(settings) ? contents(settings) : "";
    // Without this, the state file of the case before would satisfy the exists check even if this
    // run wrote none.
    fs::remove(dir / "state.json");
    const ProgramRun r = playHeadless(dataOption());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "state.json")) << r.output;
    // Cases with an empty message say nothing about the output; they check only the status, the
    // state file and the untouched settings.
    if (*c.message != '\0') {
      EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    // The program must leave even a broken file byte for byte as it was. The folder case has no
    // bytes to compare and is passed over.
    if (fs::is_regular_file(settings)) {
      EXPECT_EQ(contents(settings), before);
    }
  }
  // Without --data the file's folder is used, and reported when it is not there.
  const ProgramRun fromFile = playHeadless();
  EXPECT_EQ(fromFile.status, 1);
  EXPECT_NE(fromFile.output.find("/nonexistent/orvane: no such data folder"), std::string::npos)
      << fromFile.output;
}

TEST_F(WindowAndSettings, BadOptionsAreNamedAndEndWithStatusTwo) {
  const std::pair<const char*, const char*> cases[] = {
      {"--music-volume 900", "--music-volume"}, {"--sound-volume=-5", "--sound-volume"},
      {"--scale huge", "--scale"},              {"--font", "--font"},
      {"--warp 9", "--warp"},                   {"--mute=maybe", "mute"},
  };
  // Each pair is the arguments and the text the output must contain. Status 2 sets a bad command
  // line apart from the status 1 of a missing display or data folder.
  for (const auto& [args, named] : cases) {
    const ProgramRun r = run(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(named), std::string::npos) << r.output;
  }
  const ProgramRun version = run("--version");
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 can match only at the start, so this asks for the prefix and leaves the
  // version itself open.
  EXPECT_EQ(version.output.rfind("orvane ", 0), 0u) << version.output;
  const ProgramRun help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--music-volume"), std::string::npos);
}

TEST_F(WindowAndSettings, AFontThatIsNotThereOrNotAFontFallsBackToTheLookup) {
  std::ofstream(dir / "not-a-font.ttf") << "hello";
  // Three ways to fail: no such file, a file that holds plain text, and a folder. Each has to be
  // reported under its own path while the game still plays to the end.
  for (const fs::path& font : {dir / "missing.ttf", dir / "not-a-font.ttf", dir}) {
    const ProgramRun r = playHeadless(dataOption() + " --font '" + font.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(font.string() + ": "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("using the font looked up instead"), std::string::npos) << r.output;
  }
}

TEST_F(WindowAndSettings, ScalingAndFullscreenChangeNoOutcome) {
  // The same input in windows shown three ways: the game's frame and state come out the same.
  std::string first;
  std::string firstState;
  // The first pass stores its picture and state, and the two later passes are compared with them.
  for (const char* how : {"--scale integer", "--scale fit --fullscreen", "--scale stretch --fullscreen"}) {
    SCOPED_TRACE(how);
    const fs::path shot = dir / "title.png";
    const fs::path state = dir / "title.json";
    // Old results have to go first: a run that wrote nothing would otherwise be compared with the
    // files of the pass before and match.
    fs::remove(shot);
    fs::remove(state);
    std::ofstream(dir / "title.txt") << "wait 1500\nmove 370 340\nwait 100\nshot " << shot.string()
                                     << "\nstate " << state.string() << "\nclose\n";
    // There is no --headless here: the window code runs on SDL's dummy video driver, so the scale
    // and fullscreen options take effect without a real display.
    const ProgramRun r = run(dataOption() + " --save-dir '" + (dir / "saves").string() + "' " + how +
                                 " --replay '" + (dir / "title.txt").string() + "'",
                             "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.status, 0) << r.output;
    // With exceptions switched off, a missing or broken state file gives a discarded value, which
    // the next line turns into an ordinary test failure.
    auto json = nlohmann::json::parse(contents(state), nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    EXPECT_EQ(json["state"], 1);
    // An empty `first` marks the first pass, which is why the picture is also checked not to be
    // empty once stored.
    if (first.empty()) {
      first = contents(shot);
      firstState = json.dump();
      EXPECT_FALSE(first.empty());
    } else {
      // The pictures must match byte for byte. The states are compared as parsed and dumped again,
      // so spacing in the file plays no part.
      EXPECT_EQ(contents(shot), first);
      EXPECT_EQ(json.dump(), firstState);
    }
  }
  // Nothing was changed while playing, so no settings file was written.
  EXPECT_FALSE(fs::exists(settings));
}

}  // namespace
