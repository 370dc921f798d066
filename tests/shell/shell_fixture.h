#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "game/scene.h"
#include "platform/clock.h"
#include "platform/game_files.h"
#include "shell/game_shell.h"
#include "shell/headless_host.h"

namespace orvane::testing {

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
  explicit LambdaScene(Handler handler) : handler_(std::move(handler)) {}
  void handle(int x, int y, GameEvent event) override { handler_(x, y, event); }

 private:
  Handler handler_;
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
  ShellTest()
      : files(std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()),
        shell(files, clock, host) {
    for (int s = 0; s < kGameStateCount; ++s) {
      setHandler(static_cast<GameState>(s),
                 [this, s](int x, int y, GameEvent e) { calls.push_back({s, x, y, e}); });
    }
  }

  // The state's scene becomes one that calls `handler`; null leaves the state without one.
  void setHandler(GameState state, Handler handler) {
    shell.setScene(state, handler ? std::make_unique<LambdaScene>(std::move(handler)) : nullptr);
  }

  // A real scene in `state` that records its events; returned for the test to look at.
  template <typename RealScene, typename... Args>
  Recording<RealScene>& record(GameState state, Args&&... moreArgs) {
    auto scene = std::make_unique<Recording<RealScene>>(calls, static_cast<int>(state), shell.game(),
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

  GameFiles files;
  VirtualClock clock;
  HeadlessHost host;
  GameShell shell;
  std::vector<Call> calls;
};

}  // namespace orvane::testing
