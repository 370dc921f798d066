/*
 * Turns one SDL event into at most one InputEvent, keeping no state between calls.
 * SdlWindowHost::waitInput calls it last, after player keys and pad events have been taken out and
 * mouse positions rewritten from window to frame pixels. A true return hands the event to the
 * game; after false the host normally goes on waiting.
 */
#include "backends/sdl/sdl_input.h"

#include <SDL.h>

namespace orvane {

namespace {

// Exclusive bounds: the last position let through is 799, 599.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

// Goes by keycode, not scancode, so A and V follow the player's keyboard layout. An unlisted key
// becomes Key::Other and is still delivered.
Key keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::Control;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_F1:
      return Key::F1;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_a:
      return Key::A;
    case SDLK_v:
      return Key::V;
    default:
      return Key::Other;
  }
}

}  // namespace

bool translateSdlEvent(const SDL_Event& sdlEvent, InputEvent& event) {
  // Cleared first, so fields a case leaves unset hold their defaults; the caller's event is
  // overwritten even when the result is false.
  event = InputEvent{};
  switch (sdlEvent.type) {
    case SDL_MOUSEMOTION:
      // While a button is held SDL follows the mouse outside the window; the game only ever
      // saw positions over its client area.
      if (sdlEvent.motion.x < 0 || sdlEvent.motion.y < 0 || sdlEvent.motion.x >= kClientWidth ||
          sdlEvent.motion.y >= kClientHeight) {
        return false;
      }
      event.type = InputEvent::Type::MouseMove;
      event.x = sdlEvent.motion.x;
      event.y = sdlEvent.motion.y;
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (sdlEvent.button.button == SDL_BUTTON_LEFT) {
        event.type = InputEvent::Type::LeftDown;
      } else if (sdlEvent.button.button == SDL_BUTTON_RIGHT) {
        event.type = InputEvent::Type::RightDown;
      } else {
        return false;
      }
      event.x = sdlEvent.button.x;
      event.y = sdlEvent.button.y;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      event.type = sdlEvent.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      // Set before the repeat test below, which compares the translated key.
      event.key = keyOf(sdlEvent.key.keysym.sym);
      // Tab and A switch a mode: a held key switches it once.
      if (sdlEvent.key.repeat != 0 && (event.key == Key::Tab || event.key == Key::A)) return false;
      return true;
    case SDL_MOUSEWHEEL: {
      int steps = sdlEvent.wheel.y;
      // A flipped wheel reports its steps negated: y = -1 becomes 1 here.
      if (sdlEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      // A purely sideways scroll has y = 0 and gives no input.
      if (steps == 0) return false;
      event.type = InputEvent::Type::Wheel;
      event.wheel = steps;
      return true;
    }
    case SDL_QUIT:
      event.type = InputEvent::Type::Close;
      return true;
    case SDL_DROPFILE:
      // SDL hands over the path's memory: taken into the event and freed here.
      if (sdlEvent.drop.file == nullptr) return false;
      event.type = InputEvent::Type::Drop;
      // Must come before the free. The SDL event's pointer is dead afterwards, so the same event
      // must not be translated twice.
      event.path = sdlEvent.drop.file;
      SDL_free(sdlEvent.drop.file);
      return true;
    case SDL_DROPTEXT:
      // Dropped text comes in SDL's memory too, and is freed although the game never sees it.
      SDL_free(sdlEvent.drop.file);
      return false;
    case SDL_WINDOWEVENT:
      if (sdlEvent.window.event == SDL_WINDOWEVENT_CLOSE) {
        event.type = InputEvent::Type::Close;
        return true;
      }
      if (sdlEvent.window.event == SDL_WINDOWEVENT_EXPOSED) {
        event.type = InputEvent::Type::Expose;
        return true;
      }
      if (sdlEvent.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
          sdlEvent.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        event.type = InputEvent::Type::Focus;
        event.focused = sdlEvent.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace orvane
