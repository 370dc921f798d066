// The SDL window host with SDL's dummy video driver: mouse positions reach the game in frame
// pixels at any window size, presses on the bars and the player keys never reach it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "backends/sdl/sdl_window_host.h"

namespace orvane {
namespace {

class ScaledWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host = SdlWindowHost::open(error, WindowChoices{ScaleMode::Integer, false});
    if (!host) GTEST_SKIP() << "no SDL video here: " << error;
    host->setPlayerKeyListener([this](PlayerKey key) { keys.push_back(key); });
  }

  // Resizes the window; false where the driver's drawable area does not follow.
  bool resize(int width, int height) {
    SDL_SetWindowSize(host->presenter().window(), width, height);
    while (next()) {
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(host->presenter().window(), &w, &h);
    return w == width && h == height;
  }

  std::optional<InputEvent> press(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.windowID = SDL_GetWindowID(host->presenter().window());
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    return next();
  }

  std::optional<InputEvent> key(SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    return next();
  }

  // The next input the game sees, if any. (A poll without waiting may stop at SDL's marker
  // of the last pump with events still queued, so each look waits a little.)
  std::optional<InputEvent> next() {
    InputEvent event;
    if (!host->waitInput(event, 30)) return std::nullopt;
    return event;
  }

  std::unique_ptr<SdlWindowHost> host;
  std::vector<PlayerKey> keys;
};

TEST_F(ScaledWindow, PressesArriveInFramePixelsAndPressesOnTheBarsAreIgnored) {
  if (!resize(1600, 1200)) GTEST_SKIP() << "the dummy driver did not resize";
  auto at = press(1599, 1199);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->type, InputEvent::Type::LeftDown);
  EXPECT_EQ(at->x, 799);
  EXPECT_EQ(at->y, 599);
  at = press(3, 5);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->x, 1);
  EXPECT_EQ(at->y, 2);

  ASSERT_TRUE(resize(1366, 768));  // 1x, the frame at (283, 84)
  EXPECT_FALSE(press(100, 300)) << "a press on the left bar";
  EXPECT_FALSE(press(700, 700)) << "a press on the bottom bar";
  at = press(283, 84);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->x, 0);
  EXPECT_EQ(at->y, 0);

  ASSERT_TRUE(resize(200, 150));  // smaller than the frame: it shrinks to fit
  at = press(199, 149);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->x, 796);
  EXPECT_EQ(at->y, 596);
}

TEST_F(ScaledWindow, PlayerKeysGoToTheListenerAndNeverToTheGame) {
  EXPECT_FALSE(key(SDLK_F11));
  EXPECT_FALSE(key(SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(key(SDLK_MINUS));
  EXPECT_FALSE(key(SDLK_KP_PLUS));
  EXPECT_FALSE(key(SDLK_m));
  EXPECT_FALSE(key(SDLK_F12));
  EXPECT_FALSE(key(SDLK_F12, KMOD_NONE, SDL_KEYUP));
  EXPECT_EQ(keys, (std::vector<PlayerKey>{PlayerKey::ToggleFullscreen, PlayerKey::ToggleFullscreen,
                                          PlayerKey::VolumeDown, PlayerKey::VolumeUp,
                                          PlayerKey::ToggleMute, PlayerKey::Screenshot}));
  // Enter without Alt is the game's, and so is its release.
  auto enter = key(SDLK_RETURN);
  ASSERT_TRUE(enter);
  EXPECT_EQ(enter->key, Key::Return);
  EXPECT_TRUE(key(SDLK_RETURN, KMOD_NONE, SDL_KEYUP));
}

TEST_F(ScaledWindow, ScreenshotsReadTheFrameNotTheScaledWindow) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(frame, nullptr);
  SDL_FillRect(frame, nullptr, 0x102030);
  const SDL_Rect corner{799, 599, 1, 1};
  SDL_FillRect(frame, &corner, 0xABCDEF);
  host->showFrame(*frame);
  SDL_FreeSurface(frame);
  resize(1366, 768);
  host->presenter().showNote("Music 50");
  host->redraw();
  SDL_Surface* read = host->lastFrame();
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->w, 800);
  const auto* pixels = static_cast<const std::uint32_t*>(read->pixels);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x102030u) << "no note in the frame";
  EXPECT_EQ(pixels[599 * (read->pitch / 4) + 799] & 0xFFFFFF, 0xABCDEFu);
}

}  // namespace
}  // namespace orvane
