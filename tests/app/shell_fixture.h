#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/headless_host.h"
#include "app/main_window.h"
#include "platform/clock.h"
#include "platform/game_files.h"

namespace orvane::testing {

// One handler call as a state saw it.
struct Call {
  int state;
  int x;
  int y;
  GameEvent event;
  friend bool operator==(const Call&, const Call&) = default;
};

// A headless window on virtual time with a recording handler in every state.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest()
      : files(std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()),
        window(files, clock, host, MainWindow::AnimationMode::Stepped) {
    for (int s = 0; s < kGameStateCount; ++s) {
      window.setHandler(static_cast<GameState>(s), [this, s](MainWindow&, int x, int y, GameEvent e) {
        calls.push_back({s, x, y, e});
      });
    }
  }

  // Creates the window (Logo gets Enter) and forgets that call.
  void create() {
    ASSERT_TRUE(window.create());
    calls.clear();
  }

  void input(InputEvent::Type type, int x = 0, int y = 0, Key key = Key::Other, int wheel = 0) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.key = key;
    e.wheel = wheel;
    window.handleInput(e);
  }
  void press(Key key) { input(InputEvent::Type::KeyDown, 0, 0, key); }

  GameFiles files;
  VirtualClock clock;
  HeadlessHost host;
  MainWindow window;
  std::vector<Call> calls;
};

}  // namespace orvane::testing
