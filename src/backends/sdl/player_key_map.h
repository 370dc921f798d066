#pragma once
#include <optional>

#include "settings/player_keys.h"

union SDL_Event;

namespace orvane {

// The player key an SDL key press stands for: F11 or Alt+Enter, '-' / '=' and the keypad's
// '-' / '+', M, F12. Nullopt for every other event, which then goes to the game.
std::optional<PlayerKey> playerKeyOf(const SDL_Event& event);

// Whether the event is the release of a key whose press was a player key: the game never
// saw the press, so it does not see the release either.
bool isPlayerKeyRelease(const SDL_Event& event);

}  // namespace orvane
