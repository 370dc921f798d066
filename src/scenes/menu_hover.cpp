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

std::vector<PadRect> activeMenuItems(const GameContext& game) {
  std::vector<PadRect> items;
  if (game.activeMenu == nullptr || game.panelsHidden) return items;
  const ListMenu& menu = *game.activeMenu;
  // Row i holds the points below its top pixel down to its bottom one (hitTest).
  for (int i = 0; i < menu.count; ++i) {
    items.push_back({menu.x, menu.y + i * menu.itemHeight + 1, menu.width, menu.itemHeight});
  }
  return items;
}

}  // namespace orvane
