#pragma once
#include <vector>

#include "comfort/backlog.h"
#include "graphics/colour.h"

namespace orvane {

class OverlayCanvas;

// The backlog as the player reads it: a box over the frame with the newest text at the
// bottom, scrolled by the wheel and the arrows, closed by a click, a right click, the wheel
// turned down past the end or Page Down.
class BacklogView {
 public:
  static constexpr Rect kBox{40, 30, 760, 570};
  static constexpr Rect kTextArea{64, 50, 736, 550};
  static constexpr int kTextHeight = 26;
  static constexpr int kWheelLines = 3;

  enum class Input { WheelUp, WheelDown, LineUp, LineDown, PageUp, PageDown, Click, RightClick };

  // Lays the backlog out and shows its end.
  void open(const Backlog& backlog);
  void close() { open_ = false; }
  bool isOpen() const { return open_; }

  // What the input does while the view is open; false when it closed the view.
  bool handle(Input input);

  // Lines above the end that are scrolled out of view at the bottom (0: the newest is shown).
  int offset() const { return offset_; }
  int visibleLines() const { return kTextArea.height() / kTextHeight; }
  int maxOffset() const;
  // Index of the first line shown.
  int firstShown() const;
  const std::vector<BacklogLine>& lines() const { return lines_; }

  void draw(OverlayCanvas& canvas) const;

 private:
  void scrollBy(int lines);
  bool open_ = false;
  int offset_ = 0;
  std::vector<BacklogLine> lines_;
};

}  // namespace orvane
