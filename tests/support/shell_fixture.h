#pragma once
// The one set-up that builds a game shell with its files, clock and host for tests that play
// the game inside the test process. What differs between tests is chosen by parameter: the
// data folder, which scenes play, whether the audio is recorded, and (for the windowed loop)
// which clock and host drive it.
#include <gtest/gtest.h>

#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game/scene.h"
#include "platform/clock.h"
#include "platform/game_files.h"
#include "recording_audio.h"
#include "scenes/install_scenes.h"
#include "shell/game_loop.h"
#include "shell/game_shell.h"
#include "shell/headless_host.h"
#include "shell/replay_runner.h"
#include "shell/replay_script.h"

namespace orvane::testing {

// Which scenes the shell is given.
enum class SceneSet {
  None,   // none: the test sets its own, and a state without one swallows its events
  Story,  // every scene but the battle's two: a battle the story opens stays where it entered
  All,    // every scene, as the program plays
};

// Whether the game plays into a RecordingAudio the test can look at, or into the shell's own
// silent device.
enum class Audio { Recorded, Silent };

struct ShellSetup {
  std::filesystem::path dataDir = std::filesystem::temp_directory_path();
  std::filesystem::path saveDir = std::filesystem::temp_directory_path();
  SceneSet scenes = SceneSet::None;
  Audio audio = Audio::Recorded;
};

// A game shell over its own files, clock, host and audio. Shutting it down is the test's
// business (the windowed loop does it; a test may look at a shell that never did).
template <typename ClockType = VirtualClock, typename HostType = HeadlessHost>
class ShellRig {
 public:
  explicit ShellRig(const ShellSetup& setup)
      : files(setup.dataDir, setup.saveDir),
        shell(files, clock, host, setup.audio == Audio::Recorded ? &audio : nullptr) {
    if (setup.scenes == SceneSet::None) return;
    SceneTable scenes = makeScenes(shell.game());
    if (setup.scenes == SceneSet::Story) {
      scenes[static_cast<std::size_t>(GameState::Battle)].reset();
      scenes[static_cast<std::size_t>(GameState::Attack)].reset();
    }
    shell.setScenes(std::move(scenes));
  }
  ShellRig(const ShellRig&) = delete;
  ShellRig& operator=(const ShellRig&) = delete;

  // Replay lines, as `orvane --headless --replay` runs them, on virtual time.
  void play(std::string_view replay)
    requires std::same_as<ClockType, VirtualClock>
  {
    ReplayParseResult parsed = parseReplay(replay, "test replay");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ReplayRunner runner(shell, host, std::move(parsed.commands), "test replay");
    while (auto wait = runner.runUntilWait()) advanceVirtualTime(shell, clock, *wait);
  }

  GameFiles files;
  ClockType clock;
  HostType host;
  RecordingAudio audio;
  GameShell shell;
};

// One handler call as a state saw it.
struct Call {
  int state;
  int x;
  int y;
  GameEvent event;
  friend bool operator==(const Call&, const Call&) = default;
};

using Handler = std::function<void(int x, int y, GameEvent event)>;

// A scene that only calls a test's function: the shell's rules without any scene's own.
class LambdaScene final : public Scene {
 public:
  // `place`: where the overlays may open while this scene is current, as a real scene says.
  explicit LambdaScene(Handler handler, ComfortPlace place = ComfortPlace::Elsewhere)
      : handler_(std::move(handler)), place_(place) {}
  void handle(int x, int y, GameEvent event) override { handler_(x, y, event); }
  ComfortPlace comfortPlace() const override { return place_; }

 private:
  Handler handler_;
  ComfortPlace place_;
};

// A real scene whose events are recorded instead of handled: its tick, wake and scroll rules
// run as they stand, and what they send shows in `calls`.
template <typename RealScene>
class Recording final : public RealScene {
 public:
  template <typename... Args>
  Recording(std::vector<Call>& calls, int state, Args&&... sceneArgs)
      : RealScene(std::forward<Args>(sceneArgs)...), calls_(calls), state_(state) {}
  void handle(int x, int y, GameEvent event) override {
    calls_.push_back({state_, x, y, event});
    if (hook) hook(x, y, event);
  }
  Handler hook;  // runs after the recording, if set

 private:
  std::vector<Call>& calls_;
  int state_;
};

// A headless game on virtual time with a recording scene in every state.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    for (int s = 0; s < kGameStateCount; ++s) {
      setHandler(static_cast<GameState>(s),
                 [this, s](int x, int y, GameEvent e) { calls.push_back({s, x, y, e}); });
    }
  }

  // The state's scene becomes one that calls `handler`; null leaves the state without one.
  void setHandler(GameState state, Handler handler, ComfortPlace place = ComfortPlace::Elsewhere) {
    shell.setScene(state,
                   handler ? std::make_unique<LambdaScene>(std::move(handler), place) : nullptr);
  }

  // A real scene in `state` that records its events; returned for the test to look at.
  template <typename RealScene, typename... Args>
  Recording<RealScene>& record(GameState state, Args&&... moreArgs) {
    auto scene = std::make_unique<Recording<RealScene>>(calls, static_cast<int>(state),
                                                        shell.game(),
                                                        std::forward<Args>(moreArgs)...);
    Recording<RealScene>& ref = *scene;
    shell.setScene(state, std::move(scene));
    return ref;
  }

  // Creates the shell (Logo gets Enter) and forgets that call.
  void create() {
    ASSERT_TRUE(shell.create());
    calls.clear();
  }

  void input(InputEvent::Type type, int x = 0, int y = 0, Key key = Key::Other, int wheel = 0) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.key = key;
    e.wheel = wheel;
    shell.handleInput(e);
  }
  void press(Key key) { input(InputEvent::Type::KeyDown, 0, 0, key); }

  std::vector<Call> calls;  // before the rig: the recording scenes write here until they go
  ShellRig<> rig{ShellSetup{.audio = Audio::Silent}};
  GameFiles& files = rig.files;
  VirtualClock& clock = rig.clock;
  HeadlessHost& host = rig.host;
  GameShell& shell = rig.shell;
};

}  // namespace orvane::testing
