#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/shell_fixture.h"

namespace orvane::testing {

// A whole game, headless on virtual time, over a data folder the test writes itself. The
// input goes through the replay runner, as in `orvane --headless --replay`.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest();
  ~SceneTest() override;

  // A game file under the data folder ("SIN/main.sin").
  void writeData(const std::string& relative, std::string_view bytes);
  // A plain script: the marker line, then `body` from line 1 on.
  void writeScript(const std::string& name, std::string_view body);
  // A small 24-bit picture of one colour (BGR bytes).
  void writePicture(const std::string& name, int width, int height, std::uint32_t rgb);

  // Builds the game with the scenes outside battle and creates it (Logo, Enter).
  void startGame();
  // Starts the game and clicks past the logo.
  void startAtTitle();
  // Starts a new game from the title.
  void startNewGame();
  // Replay lines, run with virtual time.
  void play(std::string_view replay);

  GameShell& shell() { return rig_->shell; }
  HeadlessHost& host() { return rig_->host; }
  RecordingAudio& audio() { return rig_->audio; }
  std::string message();  // the message panel's text
  // Whether any pixel in the presented frame's row band [top, bottom) is white.
  bool whiteInRows(int top, int bottom);
  std::uint32_t presentedPixel(int x, int y);

  std::filesystem::path root_;
  std::filesystem::path dataDir_;
  std::filesystem::path saveDir_;
  // Where the game keeps its read marks between runs, when a test wants them kept.
  std::optional<std::filesystem::path> readMarksFile_;
  std::unique_ptr<ShellRig<>> rig_;  // made by startGame
};

// Points of the fixed menus and the choice menu (item n, 1-based).
inline constexpr int kTitleItemX = 360;
inline int titleItemY(int n) { return 325 + 30 * (n - 1) + 15; }
inline constexpr int kChoiceItemX = 150;
inline int choiceItemY(int n) { return 60 + 28 * (n - 1) + 14; }

}  // namespace orvane::testing
