#pragma once
#include <string_view>

#include "graphics/colour.h"

namespace orvane {

class Display;

// A framed white box drawn over the scene. Its frame and interior are built once into a
// display slot (buildBackground) and copied onto the frame on every draw, with the text drawn
// over them. (x, y, width, height) is the text area; the frame lies 20 pixels outside it.
class Panel {
 public:
  // Height of every panel's text; two-byte characters are as wide.
  static constexpr int textHeight = 26;

  Panel() { Panel::reset(); }
  virtual ~Panel() = default;
  Panel(const Panel&) = default;
  Panel& operator=(const Panel&) = default;

  // Every field back to its default (this also unlinks the display).
  virtual void reset();
  // Copies the background onto the frame around the text origin (px, py).
  virtual void draw(int px, int py);
  // draw at the panel's own position.
  virtual void redraw();
  virtual void setKeyColour(ColourRef c);
  // Text on the frame in the panel's colour: 26-pixel bold, wrapped inside rect.
  virtual void drawText(std::string_view text, Rect rect, unsigned format);
  // Text from (left, top) to the text area's right and bottom edges, left-aligned.
  virtual void drawTextFrom(std::string_view text, int left, int top);
  virtual void drawTextAtOrigin(std::string_view text);

  // Stores c as the text colour and returns the previous one.
  ColourRef setTextColour(ColourRef c);

  // Builds the background into the slot: the text area rounded up to whole 20-pixel tiles,
  // framed with the tiles of FLM.BMP on white. False (slot left empty) if no surface can be
  // made; then width and height are kept.
  bool buildBackground(int slot, int w, int h);

  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int surfaceSlot = 0;
  ColourRef keyColour = keyBlue;
  Display* display = nullptr;  // not owned; linked by the window
  ColourRef textColour = rgb(10, 10, 10);
};

}  // namespace orvane
