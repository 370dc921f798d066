/*
 * Runs the built game program as a separate process and judges it from outside, by exit status,
 * printed output and the files it leaves. Each test gets a fresh scratch folder holding a copy of
 * the sample data. Most write a short replay script there, play it headless, then read back the
 * picture or JSON state that the script asked for. Tests of the command line and of a missing
 * display skip the replay step and start the program directly.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>

#include "../support/program_run.h"

namespace {

namespace fs = std::filesystem;

using orvane::testing::ProgramRun;
using orvane::testing::runCommand;

class ReplayEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps runs going on at the same time out of each other's folders;
    // create_directories would accept an existing one without complaint.
    dir = fs::temp_directory_path() / ("orvane-e2e-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // The program gets its own copy: a run may write saves into the data folder.
    fs::copy(ORVANE_SAMPLE_DATA, dir / "data", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }

  ProgramRun play(const std::string& replay, const std::string& extra = "") {
    const fs::path file = dir / "replay.txt";
    std::ofstream(file) << replay;
    // Paths are single-quoted for the shell, so spaces are fine but an apostrophe in the temp path
    // would break the command. Saves go beside the data copy, not into it.
    return run("--headless --data '" + (dir / "data").string() + "' --save-dir '" +
               (dir / "saves").string() + "' --replay '" + file.string() + "' " + extra);
  }

  // `env` goes before the program: variables for this run only.
  static ProgramRun run(const std::string& args, const std::string& env = "") {
    // stderr is folded into stdout, so checks on `output` see error messages too.
    const std::string command = env + " '" + ORVANE_PROGRAM + "' " + args + " 2>&1";
    return runCommand(command);
  }

  static nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    // A missing or malformed file gives a discarded value instead of a parse exception, but
    // indexing that value throws, so check is_discarded() first for a clear failure.
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  }

  fs::path dir;
};

TEST_F(ReplayEndToEnd, ShotAndStateAreWrittenAndTheRunEndsAfterTheLastLine) {
  const fs::path shot = dir / "logo.png";
  const fs::path state = dir / "logo.json";
  const ProgramRun r = play("# the logo is shown at once\n"
                     "move 400 300\n"
                     "shot " + shot.string() + "\n"
                     "state " + state.string() + "\n");
  ASSERT_EQ(r.status, 0) << r.output;

  SDL_Surface* picture = IMG_Load(shot.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  EXPECT_EQ(picture->w, 800);
  EXPECT_EQ(picture->h, 600);
  // The logo picture, not an empty frame: more than one colour.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(rgb, nullptr);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < rgb->h; y += 10) {
    // The pitch counts bytes, so the row offset is added to a char pointer before the cast to
    // 32-bit pixels. Every tenth pixel both ways gives 80 x 60 = 4800 samples.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(rgb->pixels) + y * rgb->pitch);
    for (int x = 0; x < rgb->w; x += 10) colours.insert(row[x]);
  }
  EXPECT_GT(colours.size(), 1u);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(picture);

  const auto json = readJson(state);
  ASSERT_FALSE(json.is_discarded());
  EXPECT_EQ(json["state"], 0) << "the logo waits for its timer";
  EXPECT_EQ(json["cursorX"], 400);
  EXPECT_EQ(json["cursorY"], 300);
  EXPECT_EQ(json["quitRequested"], false);
  EXPECT_EQ(json["scripts"].size(), 4u);
  EXPECT_EQ(json["fleet"]["weapons"].size(), 6u);
  EXPECT_EQ(json["battle"]["units"].size(), 30u);
  EXPECT_TRUE(json.contains("attackGauge"));
  EXPECT_TRUE(json.contains("music"));
}

TEST_F(ReplayEndToEnd, VirtualTimeRunsTheLogoTimerAndEscapeQuits) {
  const ProgramRun r = play("state " + (dir / "before.json").string() + "\n"
                     "wait 1000\n"
                     "state " + (dir / "after.json").string() + "\n"
                     "key escape\n"
                     "click 1 1\n"  // passed over: the game has ended
                     "state " + (dir / "end.json").string() + "\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(readJson(dir / "before.json")["state"], 0);
  EXPECT_NE(readJson(dir / "after.json")["state"], 0) << "the one-second timer ended the logo";
  const auto end = readJson(dir / "end.json");
  EXPECT_EQ(end["quitRequested"], true);
  // Had the click run, cursorX would be 1. The state line after it is still carried out, which is
  // how the end can be inspected.
  EXPECT_EQ(end["cursorX"], 0);
}

TEST_F(ReplayEndToEnd, BadLineStopsWithItsFileAndLine) {
  const ProgramRun r = play("move 1 2\n\nwarp 3\nstate " + (dir / "never.json").string() + "\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find((dir / "replay.txt").string() + ":3:"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir / "never.json")) << "nothing runs from a replay with a bad line";
}

TEST_F(ReplayEndToEnd, UnwritableOutputFailsTheRun) {
  const ProgramRun r = play("shot " + (dir / "no-such-dir" / "x.png").string() + "\n");
  // Status 1 means a valid replay failed while running; a replay that cannot be parsed gives 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("replay.txt:1:"), std::string::npos) << r.output;
}

TEST_F(ReplayEndToEnd, NoWindowShowsTheDisplayFailureAndFails) {
  // No video driver and no desktop to show a box on: the box's text goes to stderr.
  const ProgramRun r = run("--data '" + (dir / "data").string() + "' --save-dir '" +
                               (dir / "saves").string() + "'",
                           "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-driver");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("DirectDraw 初始化失败。"), std::string::npos) << r.output;
}

TEST_F(ReplayEndToEnd, CommandLineHelpAndErrors) {
  const ProgramRun help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--replay FILE"), std::string::npos);
  EXPECT_EQ(run("--bogus").status, 2);
  // An unreadable replay path ends with the same status as an unknown option.
  EXPECT_EQ(run("--headless --replay '" + (dir / "missing.txt").string() + "'").status, 2);
}

}  // namespace
