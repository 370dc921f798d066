/*
 * Draws the quit question with its two buttons and tells which of them a press hit; it keeps no
 * state, so the caller holds whether the question is open and acts on the answer.
 */
#include "comfort/confirm_quit.h"

#include "comfort/overlay_canvas.h"

namespace orvane {

namespace {

bool inside(const Rect& r, int x, int y) {
  // The right and bottom edges are outside: x = 389 can hit the quit button, 390 cannot.
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void button(OverlayCanvas& canvas, const Rect& r, const char* label, bool hot) {
  canvas.shade(r);
  canvas.words(Rect{r.left, r.top + 7, r.right, r.bottom}, label, kOverlaySmallText + 6,
               hot ? kOverlayMark : kOverlayText, DT_CENTER);
}

}  // namespace

ConfirmQuitOverlay::Answer ConfirmQuitOverlay::click(int x, int y) {
  if (inside(kQuitButton, x, y)) return Answer::Quit;
  if (inside(kStayButton, x, y)) return Answer::Stay;
  return Answer::None;
}

void ConfirmQuitOverlay::draw(OverlayCanvas& canvas, int hoverX, int hoverY) {
  canvas.shade(kBox);
  canvas.words(Rect{kBox.left, kBox.top + 30, kBox.right, kBox.top + 60}, "确定退出吗？", 26,
               kOverlayText, DT_CENTER);
  // The highlight uses the same test as click(), so the lit button is the one a press would hit.
  button(canvas, kQuitButton, "确定", inside(kQuitButton, hoverX, hoverY));
  button(canvas, kStayButton, "取消", inside(kStayButton, hoverX, hoverY));
}

}  // namespace orvane
