#pragma once
#include <vector>

#include "gamepad/pad_controls.h"

namespace orvane {

class GameContext;

// The hover rule of every scene with a menu: the item of the active menu under (x, y) is
// drawn in the highlight colour and the one before it in the text colour again, and the frame
// is shown, only when the item changed. Nothing while no menu is active or the panels are
// hidden.
void highlightMenuItemAt(GameContext& game, int x, int y);

// The rows of the active menu, for the d-pad; none while no menu is active, the menu is
// empty or the panels are hidden.
std::vector<PadRect> activeMenuItems(const GameContext& game);

}  // namespace orvane
