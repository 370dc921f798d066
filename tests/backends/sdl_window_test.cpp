/*
 * Feeds hand-built SDL events to translateSdlEvent and checks the InputEvent it fills in, then
 * runs a window host through showing a frame and waiting for input. The translator's boolean says
 * whether the game gets any input from an event, so the tests assert it before reading the fields.
 * The host test needs working SDL video and is skipped without it. It uses the real SDL event
 * queue, so events from opening the window can arrive ahead of the pushed one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_window_host.h"

namespace orvane {
namespace {

SDL_Event keyDown(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  return e;
}

TEST(SdlInput, KeysTheGameKnows) {
  const std::pair<SDL_Keycode, Key> cases[] = {
      {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
      {SDLK_ESCAPE, Key::Escape}, {SDLK_LCTRL, Key::Control},
      {SDLK_RCTRL, Key::Control}, {SDLK_LEFT, Key::Left},
      {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
      {SDLK_DOWN, Key::Down},     {SDLK_TAB, Key::Tab},
      {SDLK_a, Key::A},           {SDLK_b, Key::Other},
  };
  for (auto [code, key] : cases) {
    InputEvent event;
    ASSERT_TRUE(translateSdlEvent(keyDown(code), event));
    EXPECT_EQ(event.type, InputEvent::Type::KeyDown);
    EXPECT_EQ(event.key, key) << code;
  }
  // The release must map both Ctrl keys to the same key as the press does, or the game could see
  // Control go down and not come up.
  SDL_Event up = keyDown(SDLK_RCTRL);
  up.type = SDL_KEYUP;
  InputEvent event;
  ASSERT_TRUE(translateSdlEvent(up, event));
  EXPECT_EQ(event.type, InputEvent::Type::KeyUp);
  EXPECT_EQ(event.key, Key::Control);
}

TEST(SdlInput, AHeldTabOrASwitchesItsModeOnce) {
  for (const SDL_Keycode code : {SDLK_TAB, SDLK_a}) {
    SDL_Event repeat = keyDown(code);
    // SDL marks the presses it generates while a key is held with a nonzero repeat.
    repeat.key.repeat = 1;
    InputEvent event;
    EXPECT_FALSE(translateSdlEvent(repeat, event)) << code;
  }
}

TEST(SdlInput, MouseWheelAndWindow) {
  InputEvent event;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 799;
  e.motion.y = 0;
  ASSERT_TRUE(translateSdlEvent(e, event));
  EXPECT_EQ(event.type, InputEvent::Type::MouseMove);
  EXPECT_EQ(event.x, 799);
  e.motion.x = 800;  // outside the client area (a held button drags the mouse out)
  EXPECT_FALSE(translateSdlEvent(e, event));
  // A valid x leaves y as the sole reason for the refusal.
  e.motion.x = 10;
  e.motion.y = -1;
  EXPECT_FALSE(translateSdlEvent(e, event));

  // SDL_Event is a union, so clearing it keeps the motion's bytes from being read as button
  // fields.
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 5;
  e.button.y = 6;
  ASSERT_TRUE(translateSdlEvent(e, event));
  EXPECT_EQ(event.type, InputEvent::Type::RightDown);
  EXPECT_EQ(event.y, 6);
  e.button.button = SDL_BUTTON_MIDDLE;
  EXPECT_FALSE(translateSdlEvent(e, event));
  // Letting go of the left button yields no input, unlike letting go of a key.
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  EXPECT_FALSE(translateSdlEvent(e, event));

  e = SDL_Event{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  // Flipped means SDL reports the opposite sign, so 2 comes out as -2.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  ASSERT_TRUE(translateSdlEvent(e, event));
  EXPECT_EQ(event.wheel, -2);
  e.wheel.y = 0;
  EXPECT_FALSE(translateSdlEvent(e, event)) << "a sideways turn is no wheel step";

  e = SDL_Event{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_TRUE(translateSdlEvent(e, event));
  EXPECT_EQ(event.type, InputEvent::Type::Close);
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  ASSERT_TRUE(translateSdlEvent(e, event));
  EXPECT_EQ(event.type, InputEvent::Type::Expose);
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_TRUE(translateSdlEvent(e, event));
  EXPECT_EQ(event.type, InputEvent::Type::Focus);
  EXPECT_FALSE(event.focused);
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  ASSERT_TRUE(translateSdlEvent(e, event));
  EXPECT_EQ(event.type, InputEvent::Type::Focus);
  EXPECT_TRUE(event.focused);
}

// With SDL's dummy video driver the window is real to SDL but shows nowhere.
TEST(SdlWindowHost, OpensKeepsTheFrameAndReportsClosing) {
  std::string error;
  auto host = SdlWindowHost::open(error);
  if (!host) GTEST_SKIP() << "no SDL video here: " << error;

  EXPECT_EQ(host->lastFrame(), nullptr);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_XRGB8888);
  ASSERT_NE(frame, nullptr);
  SDL_FillRect(frame, nullptr, 0x123456);
  host->showFrame(*frame);
  SDL_FillRect(frame, nullptr, 0);  // later drawing does not show until the next present
  ASSERT_NE(host->lastFrame(), nullptr);
  // The mask drops the unused top byte of XRGB8888, which carries no colour.
  EXPECT_EQ(static_cast<std::uint32_t*>(host->lastFrame()->pixels)[0] & 0xFFFFFF, 0x123456u);
  SDL_FreeSurface(frame);

  // The wake-up a present sends is not input: only the quit below is.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  InputEvent event;
  bool closed = false;
  // Other events may come first, so up to 20 waits of 10 ms look for Close; the type is read just
  // after a wait that returned true.
  for (int i = 0; i < 20 && !closed; ++i) {
    if (host->waitInput(event, 10)) closed = event.type == InputEvent::Type::Close;
  }
  EXPECT_TRUE(closed);
  EXPECT_FALSE(host->waitInput(event, 0));
}

}  // namespace
}  // namespace orvane
