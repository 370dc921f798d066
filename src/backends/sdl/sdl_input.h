#pragma once
#include "platform/input.h"

union SDL_Event;

namespace orvane {

// The game's input for an SDL event: mouse moves and presses in window pixels, the keys the
// game knows (both Enter keys are Return, either Ctrl is Control), the wheel, closing and
// exposing the window. False for every event the game does not see.
bool translateSdlEvent(const SDL_Event& sdlEvent, InputEvent& event);

}  // namespace orvane
