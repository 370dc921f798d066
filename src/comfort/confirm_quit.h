#pragma once
#include "graphics/colour.h"

namespace orvane {

class OverlayCanvas;

// "确定退出吗？": asked over the frame before Esc or the window's close button end the game,
// when the player chose to be asked.
class ConfirmQuitOverlay {
 public:
  static constexpr Rect kBox{250, 230, 550, 370};
  static constexpr Rect kQuitButton{280, 310, 390, 350};
  static constexpr Rect kStayButton{410, 310, 520, 350};

  enum class Answer { None, Quit, Stay };

  // A left press at (x, y): which button it hit, if any.
  static Answer click(int x, int y);

  static void draw(OverlayCanvas& canvas, int hoverX, int hoverY);
};

}  // namespace orvane
