// A window that copies and scales only what changed since the last present shows, after every
// step of a story and a battle, the very picture a present of the whole frame shows (SDL's
// software renderer under the dummy video driver, at 1x and 2x).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scratch_folder.h"
#include "../support/shell_fixture.h"
#include "backends/sdl/sdl_window_host.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/install_scenes.h"
#include "shell/headless_host.h"

namespace orvane::testing {
namespace {

// The SDL window standing in for the headless screen: the shell presents into it as the
// program does, and the test drives its refreshes.
class WindowOnly final : public WindowHost {
 public:
  WindowOnly() {
    std::string error;
    window = SdlWindowHost::open(error, WindowChoices{ScaleMode::Integer, false});
    if (!window) openError = error;
  }
  void showFrame(const SDL_Surface& frame) override { window->showFrame(frame); }
  void showChanges(const SDL_Surface& frame, const FrameDamage& changed) override {
    window->showChanges(frame, changed);
  }
  SDL_Surface* lastFrame() override { return window->lastFrame(); }
  void messageBox(const std::string& title, const std::string& text) override {
    ADD_FAILURE() << "message box: " << title << ": " << text;
  }
  bool waitInput(InputEvent&, int) override { return false; }
  void refresh() override { window->refresh(); }

  std::unique_ptr<SdlWindowHost> window;
  std::string openError;
};

using WindowRig = ShellRig<VirtualClock, WindowOnly>;

// The window's picture as it is now, read from the renderer's output into `pixels`.
void readWindow(SDL_Window* window, std::vector<std::uint32_t>& pixels) {
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  int w = 0, h = 0;
  pixels.clear();
  if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
  pixels.resize(static_cast<std::size_t>(w) * h);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4) != 0) {
    pixels.clear();
  }
}

// The replay's lines from the title to the story after the first battle, without its `state`
// files: the opening roll, the story and its choices, the whole first battle with attacks.
std::vector<std::string> storyAndBattleLines() {
  std::ifstream in(std::string(ORVANE_CAMPAIGN_REPLAYS) + "/win_then_lose.replay");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line == "state after1") break;
    if (line.empty() || line[0] == '#' || line.starts_with("state ")) continue;
    lines.push_back(line);
  }
  return lines;
}

class WindowChanges : public ::testing::TestWithParam<int> {
 protected:
  // Plays the replay's lines in a window at the test's scale and, after each, compares the
  // window's picture with a present of the whole frame.
  void expectEveryStepShowsAWholePresent(const std::vector<std::string>& lines, GameState endsIn) {
    const int scale = GetParam();
    ScratchFolder scratch("orvane_window_changes");
    WindowRig rig(ShellSetup{.dataDir = ORVANE_GAMEDATA_DIR,
                             .saveDir = scratch.path() / "save",
                             .scenes = SceneSet::All,
                             .audio = Audio::Silent});
    if (!rig.host.window) GTEST_SKIP() << "no SDL video here: " << rig.host.openError;
    SdlWindowHost& host = *rig.host.window;
    FramePresenter& presenter = host.presenter();
    SDL_SetWindowSize(presenter.window(), 800 * scale, 600 * scale);
    InputEvent ignored;
    while (host.waitInput(ignored, 20)) {
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(presenter.window()), &w, &h);
    if (w != 800 * scale || h != 600 * scale) GTEST_SKIP() << "the dummy driver did not resize";
    // The battle's overlays on, as the bundled campaign plays: drawn over the frame, they too
    // are presented by the parts that changed.
    rig.shell.comfortOptions.battleHud = true;
    rig.shell.comfortOptions.battleReadout = true;
    ASSERT_TRUE(rig.shell.create());

    std::vector<std::uint32_t> changed, whole;
    for (const std::string& line : lines) {
      ReplayParseResult parsed = parseReplay(line, "test replay");
      ASSERT_FALSE(parsed.error) << *parsed.error;
      ReplayRunner runner(rig.shell, rig.host, std::move(parsed.commands), "test replay");
      if (auto wait = runner.runUntilWait()) {
        // The window drawn about once a display frame while the time passes, as the loop does.
        for (int passed = 0; passed < *wait; passed += 16) {
          advanceVirtualTime(rig.shell, rig.clock, std::min(16, *wait - passed));
          host.refresh();
        }
      }
      host.refresh();
      readWindow(presenter.window(), changed);
      presenter.invalidate();
      host.redraw();
      readWindow(presenter.window(), whole);
      ASSERT_EQ(changed.size(), static_cast<std::size_t>(w) * h);
      ASSERT_EQ(whole.size(), changed.size());
      std::size_t differing = 0, first = 0;
      for (std::size_t i = 0; i < whole.size(); ++i) {
        if ((whole[i] & 0xFFFFFF) == (changed[i] & 0xFFFFFF)) continue;
        if (differing++ == 0) first = i;
      }
      ASSERT_EQ(differing, 0u) << "after '" << line << "': first at window pixel ("
                               << first % static_cast<std::size_t>(w) << ", "
                               << first / static_cast<std::size_t>(w) << ")";
    }
    EXPECT_TRUE(rig.shell.inState(endsIn)) << "the replay went elsewhere";
    // Most presents drew only their changes (the check above would also hold if none did).
    EXPECT_GT(presenter.partPresents(), static_cast<int>(lines.size()));
  }
};

TEST_P(WindowChanges, PresentingOnlyTheChangesShowsWhatAWholePresentShows) {
  const std::vector<std::string> lines = storyAndBattleLines();
  ASSERT_GT(lines.size(), 150u) << "the campaign replay was not found";
  expectEveryStepShowsAWholePresent(lines, GameState::Story);
}

// A screen that checks what the shell says changed: each picture shown by its changes differs
// from the one shown before only inside the changed parts, and from the game's frame only
// where the overlays drew.
class ChangeChecker final : public WindowHost {
 public:
  void showFrame(const SDL_Surface& frame) override { screen.showFrame(frame); }
  void showChanges(const SDL_Surface& frame, const FrameDamage& changed) override {
    const SDL_Surface* game = shell->game().display.frame();
    if (&frame != game) {
      const FrameDamage& overlays = shell->comfort().drawnOver();
      for (int y = 0; y < frame.h; ++y) {
        for (int x = 0; x < frame.w; ++x) {
          if (pixel(frame, x, y) == pixel(*game, x, y) || inside(overlays, x, y)) continue;
          if (notTheGame++ == 0) firstNotTheGame = {x, y};
        }
      }
    }
    const SDL_Surface* before = screen.lastFrame();
    if (before != nullptr && !changed.whole()) {
      for (int y = 0; y < frame.h; ++y) {
        const auto* was = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(before->pixels) + y * before->pitch);
        const auto* now = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(frame.pixels) + y * frame.pitch);
        for (int x = 0; x < frame.w; ++x) {
          if ((was[x] & 0xFFFFFF) == (now[x] & 0xFFFFFF) || inside(changed, x, y)) continue;
          if (missed++ == 0) firstMissed = {x, y};
        }
      }
    }
    ++shownByChanges;
    screen.showFrame(frame);
  }
  SDL_Surface* lastFrame() override { return screen.lastFrame(); }
  void messageBox(const std::string& title, const std::string& text) override {
    ADD_FAILURE() << "message box: " << title << ": " << text;
  }
  bool waitInput(InputEvent&, int) override { return false; }

  HeadlessHost screen;
  GameShell* shell = nullptr;
  int shownByChanges = 0;
  long notTheGame = 0;  // pixels of a picture neither the game's nor the overlays'
  PadPoint firstNotTheGame;
  long missed = 0;  // pixels that changed outside what was said to change
  PadPoint firstMissed;

 private:
  static std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                  y * s.pitch)[x] &
           0xFFFFFF;
  }
  static bool inside(const FrameDamage& changed, int x, int y) {
    for (const Rect& r : changed.rects()) {
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
  }
};

// The overlays come, move and go over a frame the game does not draw again: the pad's cursor
// over the title and the story, the battle's overlays over a whole battle. What they covered
// is said to change each time.
TEST(ShownChanges, TheOverlaysSayWhereTheyWereAndAre) {
  ScratchFolder scratch("orvane_shown_changes");
  ShellRig<VirtualClock, ChangeChecker> rig(ShellSetup{.dataDir = ORVANE_GAMEDATA_DIR,
                                                       .saveDir = scratch.path() / "save",
                                                       .scenes = SceneSet::All,
                                                       .audio = Audio::Silent});
  rig.shell.comfortOptions.battleHud = true;
  rig.shell.comfortOptions.battleReadout = true;
  rig.host.shell = &rig.shell;
  ASSERT_TRUE(rig.shell.create());
  std::string replay =
      "wait 1500\npad dpdown\npad dpdown\npad dpup\npadaxis leftx 32767\nwait 200\n"
      "padaxis leftx 0\npadaxis lefty 32767\nwait 300\npadaxis lefty 0\nmove 100 100\n";
  for (const std::string& line : storyAndBattleLines()) replay += line + "\n";
  replay +=
      "pad dpright\npad dpright\npadaxis leftx -32768\nwait 300\npadaxis leftx 0\nmove 300 300\n";
  rig.play(replay);
  EXPECT_TRUE(rig.shell.inState(GameState::Story)) << "the replay went elsewhere";
  EXPECT_GT(rig.host.shownByChanges, 100);
  EXPECT_EQ(rig.host.missed, 0) << "first at (" << rig.host.firstMissed.x << ", "
                                << rig.host.firstMissed.y << ")";
  EXPECT_EQ(rig.host.notTheGame, 0)
      << "first at (" << rig.host.firstNotTheGame.x << ", " << rig.host.firstNotTheGame.y << ")";
}

// A screen that keeps a digest of every picture shown, and how many were told as the whole
// frame.
class FrameLog final : public WindowHost {
 public:
  void showFrame(const SDL_Surface& frame) override {
    record(frame);
    ++wholes;
  }
  void showChanges(const SDL_Surface& frame, const FrameDamage& changed) override {
    record(frame);
    if (changed.whole()) ++wholes;
  }
  SDL_Surface* lastFrame() override { return screen.lastFrame(); }
  void messageBox(const std::string& title, const std::string& text) override {
    ADD_FAILURE() << "message box: " << title << ": " << text;
  }
  bool waitInput(InputEvent&, int) override { return false; }

  HeadlessHost screen;
  std::vector<std::uint64_t> digests;
  int wholes = 0;

 private:
  void record(const SDL_Surface& frame) {
    std::uint64_t digest = 14695981039346656037ull;
    for (int y = 0; y < frame.h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(frame.pixels) + y * frame.pitch);
      for (int x = 0; x < frame.w; ++x) digest = (digest ^ (row[x] & 0xFFFFFF)) * 1099511628211ull;
    }
    digests.push_back(digest);
    screen.showFrame(frame);
  }
};

// The campaign replay's lines up to its first battle, then time passing there with a message,
// the cursor on a ship, its menu open and hovered, the panels hidden, the view scrolled.
std::string firstBattleIdling() {
  std::ifstream in(std::string(ORVANE_CAMPAIGN_REPLAYS) + "/win_then_lose.replay");
  std::string replay;
  for (std::string line; std::getline(in, line);) {
    if (line == "state battle1") break;
    if (line.empty() || line[0] == '#' || line.starts_with("state ")) continue;
    replay += line + "\n";
  }
  for (const char* idle :
       {"move 300 300", "click 300 500", "move 260 140", "click 260 140", "move 150 74",
        "move 150 102", "rclick 300 300", "rclick 300 300", "rclick 300 300", "key down",
        "key down", "key down", "key right", "move 300 300"}) {
    replay += std::string(idle) + "\nwait 1100\n";
  }
  return replay;
}

// The battle draws a blink by the units' cells alone: every picture is the one drawing the
// whole view for each blink gives, and fewer are whole frames.
TEST(BlinksByCells, ShowTheFramesOfTheWholeView) {
  const std::string replay = firstBattleIdling();
  ASSERT_NE(replay.find("click 370 340"), std::string::npos) << "the campaign replay was not found";
  auto play = [&](bool blinksWhole) {
    ScratchFolder scratch("orvane_blinks_by_cells");
    ShellRig<VirtualClock, FrameLog> rig(ShellSetup{.dataDir = ORVANE_GAMEDATA_DIR,
                                                    .saveDir = scratch.path() / "save",
                                                    .scenes = SceneSet::None,
                                                    .audio = Audio::Silent});
    SceneTable scenes = makeScenes(rig.shell.game());
    auto* battle =
        dynamic_cast<BattleScene*>(scenes[static_cast<std::size_t>(GameState::Battle)].get());
    EXPECT_NE(battle, nullptr);
    if (battle != nullptr) battle->drawBlinksWhole(blinksWhole);
    rig.shell.setScenes(std::move(scenes));
    EXPECT_TRUE(rig.shell.create());
    rig.play(replay);
    EXPECT_TRUE(rig.shell.inState(GameState::Battle)) << "the replay went elsewhere";
    return std::make_pair(rig.host.digests, rig.host.wholes);
  };
  const auto [byCells, wholesByCells] = play(false);
  const auto [byView, wholesByView] = play(true);
  ASSERT_EQ(byCells.size(), byView.size());
  for (std::size_t i = 0; i < byCells.size(); ++i) {
    ASSERT_EQ(byCells[i], byView[i]) << "picture " << i << " of " << byCells.size() << " differs";
  }
  EXPECT_LT(wholesByCells + 10, wholesByView) << "few blinks were drawn by their cells";
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowChanges, ::testing::Values(1, 2),
                         [](const auto& scale) { return std::to_string(scale.param) + "x"; });

}  // namespace
}  // namespace orvane::testing
