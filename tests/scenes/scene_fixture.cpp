/*
 * Builds a throwaway data and save folder for each test, fills it with generated scripts and
 * pictures, and runs a whole headless game over it. Tests write their files first, then call one
 * of the start helpers, which build on each other: startNewGame goes through startAtTitle, which
 * goes through startGame. Until startGame has made rig_, play, message and the pixel helpers have
 * no game to work on.
 */
#include "scene_fixture.h"

#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace orvane::testing {

namespace fs = std::filesystem;

namespace {

// Lowest byte first, whatever the host's byte order: 54 in four bytes becomes 36 00 00 00 in hex.
void putLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Process id, suite and test name together keep tests that run in parallel out of each other's
// folders. Anything left under the same name is removed first.
SceneTest::SceneTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root_ = fs::path(::testing::TempDir()) /
          ("orvane_scenes_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
           info->name());
  fs::remove_all(root_);
  dataDir_ = root_ / "data";
  saveDir_ = root_ / "save";
  fs::create_directories(dataDir_ / "SIN");
  fs::create_directories(dataDir_ / "BMP");
  fs::create_directories(dataDir_ / "MUSIC");
  fs::create_directories(saveDir_);
}

// The game is shut down before its folder goes, since it may still write files there. The
// error_code overload keeps a failed removal from throwing out of the destructor.
SceneTest::~SceneTest() {
  if (rig_) {
    rig_->shell.shutdown();
    rig_.reset();
  }
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void SceneTest::writeData(const std::string& relative, std::string_view bytes) {
  const fs::path path = dataDir_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SceneTest::writeScript(const std::string& name, std::string_view body) {
  writeData("SIN/" + name, "#\n" + std::string(body));
}

void SceneTest::writePicture(const std::string& name, int width, int height, std::uint32_t rgb) {
  // BMP rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  std::string bmp = "BM";
  putLe(bmp, static_cast<std::uint32_t>(54 + rowBytes * height), 4);
  putLe(bmp, 0, 4);
  putLe(bmp, 54, 4);
  putLe(bmp, 40, 4);
  putLe(bmp, static_cast<std::uint32_t>(width), 4);
  putLe(bmp, static_cast<std::uint32_t>(height), 4);
  putLe(bmp, 1, 2);
  putLe(bmp, 24, 2);
  putLe(bmp, 0, 4);
  putLe(bmp, static_cast<std::uint32_t>(rowBytes * height), 4);
  putLe(bmp, 2835, 4);
  putLe(bmp, 2835, 4);
  putLe(bmp, 0, 4);
  putLe(bmp, 0, 4);
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      row.push_back(static_cast<char>(rgb & 0xFF));          // blue
      row.push_back(static_cast<char>((rgb >> 8) & 0xFF));   // green
      row.push_back(static_cast<char>((rgb >> 16) & 0xFF));  // red
    }
    row.resize(static_cast<std::size_t>(rowBytes), '\0');
    bmp += row;
  }
  writeData("BMP/" + name, bmp);
}

void SceneTest::startGame() {
  // The story's scenes alone: a battle the story opens stays where it was entered.
  rig_ = std::make_unique<ShellRig<>>(
      ShellSetup{.dataDir = dataDir_, .saveDir = saveDir_, .scenes = SceneSet::Story});
  // The marks are opened between building the rig and create(), so they are in place when the game
  // starts.
  if (readMarksFile_) shell().game().readMarks.open(*readMarksFile_, "test campaign");
  ASSERT_TRUE(shell().create());
}

void SceneTest::startAtTitle() {
  startGame();
  play("click 5 5");
  ASSERT_TRUE(shell().inState(GameState::Title));
}

void SceneTest::startNewGame() {
  startAtTitle();
  play("click " + std::to_string(kTitleItemX) + " " + std::to_string(titleItemY(1)));
  // Only leaving the title is checked, because a script may open with a roll instead of a text. A
  // story that ends at once returns to the title and would fail here.
  ASSERT_FALSE(shell().inState(GameState::Title));
}

void SceneTest::play(std::string_view replay) { rig_->play(replay); }

std::string SceneTest::message() { return shell().game().messagePanel.text; }

// Gives 0 when no frame has been presented, the same as a black pixel. The point must lie inside
// the frame, as it is not checked; the top byte is masked off so that colours compare as plain
// RGB.
std::uint32_t SceneTest::presentedPixel(int x, int y) {
  SDL_Surface* frame = host().lastFrame();
  if (!frame) return 0;
  const auto* row = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch;
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, row + 4 * x, 4);
  return pixel & 0xFFFFFF;
}

bool SceneTest::whiteInRows(int top, int bottom) {
  SDL_Surface* frame = host().lastFrame();
  if (!frame) return false;
  for (int y = top; y < bottom && y < frame->h; ++y) {
    for (int x = 0; x < frame->w; ++x) {
      if (presentedPixel(x, y) == 0xFFFFFF) return true;
    }
  }
  return false;
}

}  // namespace orvane::testing
