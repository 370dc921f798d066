#include "scenes/menu_hover.h"

#include "game/game_context.h"

namespace orvane {

void highlightMenuItemAt(GameContext& game, int x, int y) {
  if (game.activeMenu == nullptr || game.panelsHidden) return;
  ListMenu& menu = *game.activeMenu;
  const int item = menu.hitTest(x, y);
  if (item == menu.highlight) return;
  // The old item in the text colour, the new one in the highlight colour.
  if (menu.highlight > 0) menu.drawItem(menu.highlight - 1);
  if (item > 0) menu.drawItemHighlighted(item - 1, ListMenu::highlightColour);
  menu.highlight = item;
  game.shell.paintFrame();
}

}  // namespace orvane
