#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "ui/panel.h"

namespace orvane {

// A column of up to ten items, one picked with the mouse. Every menu shares the background
// slot 12 and rebuilds it whenever it is drawn whole.
class ListMenu : public Panel {
 public:
  static constexpr int maxItems = 10;
  // Colour of the item under the mouse.
  static constexpr ColourRef highlightColour = rgb(255, 0, 255);

  ListMenu() { ListMenu::reset(); }

  void reset() override;
  // The background and every item in the text colour (the position arguments are not used).
  // An empty menu draws nothing.
  void draw(int px, int py) override;

  // Starts the menu afresh with one item.
  void setup(int slotBase, int menuWidth, int menuItemHeight, int menuX, int menuY,
             std::string_view firstItem);
  // Adds an item; an eleventh is dropped and false returned.
  bool addItem(std::string_view text);
  // The width the items need (one 26-pixel cell per two bytes, plus one), never less than
  // the current width. A menu that would reach the frame's right edge moves px to 21.
  int fitWidth(int& px);
  // Item i's text centred in its row, in the text colour.
  void drawItem(int i);
  void drawItemHighlighted(int i, ColourRef c);
  // The 1-based item whose row holds the point (a row's top pixel belongs to the item
  // above), 0 for none.
  int hitTest(int px, int py) const;

  int itemHeight = 0;
  std::array<std::string, maxItems> items{};
  int count = 0;
  int highlight = 0;  // 1-based item under the mouse, 0 for none
};

// Fills a menu the way every menu of the game is filled: the texts up to the first empty
// one, the background built, no highlight.
void fillMenu(ListMenu& menu, int menuWidth, int menuItemHeight, int menuX, int menuY,
              std::span<const std::string_view> texts);

}  // namespace orvane
