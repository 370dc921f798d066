#pragma once

namespace orvane {

class GameContext;

// The hover rule of every scene with a menu: the item of the active menu under (x, y) is
// drawn in the highlight colour and the one before it in the text colour again, and the frame
// is shown, only when the item changed. Nothing while no menu is active or the panels are
// hidden.
void highlightMenuItemAt(GameContext& game, int x, int y);

}  // namespace orvane
