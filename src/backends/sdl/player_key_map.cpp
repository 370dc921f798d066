/*
 * Sorts SDL key events into player keys and the rest. Presses and releases are looked up in the
 * same table, so a key added there is covered by both.
 */
#include "backends/sdl/player_key_map.h"

#include <SDL.h>

namespace orvane {

namespace {

std::optional<PlayerKey> keyFor(const SDL_Keysym& key) {
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  switch (key.sym) {
    case SDLK_F11:
      return PlayerKey::ToggleFullscreen;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return PlayerKey::ToggleFullscreen;
      // Plain Enter is not a player key.
      return std::nullopt;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return PlayerKey::VolumeDown;
    // SDL's sym leaves Shift out, so '+' on a US keyboard arrives as SDLK_EQUALS; SDLK_PLUS serves
    // layouts where it has its own key.
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
    case SDLK_KP_EQUALS:
      return PlayerKey::VolumeUp;
    case SDLK_m:
      if (alt || ctrl) return std::nullopt;
      return PlayerKey::ToggleMute;
    case SDLK_F12:
      return PlayerKey::Screenshot;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<PlayerKey> playerKeyOf(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return std::nullopt;
  const auto key = keyFor(event.key.keysym);
  // A held key repeats only the volume steps.
  if (key && event.key.repeat != 0 && *key != PlayerKey::VolumeDown && *key != PlayerKey::VolumeUp) {
    // Otherwise holding F11 or M would flip its setting again with every repeat.
    return std::nullopt;
  }
  return key;
}

bool isPlayerKeyRelease(const SDL_Event& event) {
  if (event.type != SDL_KEYUP) return false;
  // Enter's release goes on to the game whatever Alt does: the game ignores releases but Ctrl's.
  const SDL_Keycode sym = event.key.keysym.sym;
  return sym != SDLK_RETURN && sym != SDLK_KP_ENTER && keyFor(event.key.keysym).has_value();
}

}  // namespace orvane
