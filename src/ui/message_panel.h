#pragma once
#include <string>
#include <string_view>

#include "ui/panel.h"

namespace orvane {

// The message line at the bottom of the scene.
class MessagePanel : public Panel {
 public:
  MessagePanel() { MessagePanel::reset(); }

  void reset() override;
  // The background and the text wrapped in the text area; with no text, nothing at all.
  void draw(int px, int py) override;
  // Stores the text; drawn by the next draw.
  void setText(std::string_view newText) {
    text = std::string(newText);
    ++textChanges;
  }

  std::string text;
  // How often a text was set: a line set again, even the same, is a new line (self-voicing
  // reads each new line once).
  int textChanges = 0;
};

}  // namespace orvane
