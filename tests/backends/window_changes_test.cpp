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

class WindowChanges : public ::testing::TestWithParam<int> {};

TEST_P(WindowChanges, PresentingOnlyTheChangesShowsWhatAWholePresentShows) {
  const int scale = GetParam();
  const std::vector<std::string> lines = storyAndBattleLines();
  ASSERT_GT(lines.size(), 150u) << "the campaign replay was not found";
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
  EXPECT_TRUE(rig.shell.inState(GameState::Story)) << "the replay went elsewhere";
  // Most presents drew only their changes (the check above would also hold if none did).
  EXPECT_GT(presenter.partPresents(), static_cast<int>(lines.size()));
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowChanges, ::testing::Values(1, 2),
                         [](const auto& scale) { return std::to_string(scale.param) + "x"; });

}  // namespace
}  // namespace orvane::testing
