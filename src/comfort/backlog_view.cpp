/*
 * Scrolls a window of lines over a laid-out copy of the backlog. The position is kept in offset_,
 * the number of lines hidden below the window, so 0 shows the newest text and scrolling up adds to
 * it. open() lays the text out and returns to the end; handle() then turns inputs into clamped
 * moves or a close, and draw() shows the lines from firstShown() on.
 */
#include "comfort/backlog_view.h"

#include <algorithm>

#include "comfort/overlay_canvas.h"

namespace orvane {

void BacklogView::open(const Backlog& backlog) {
  // The lines are a snapshot: text that joins the backlog later appears only after the next
  // open().
  lines_ = backlog.lines(kTextArea.width(), kTextHeight / 2);
  offset_ = 0;
  open_ = true;
}

int BacklogView::maxOffset() const {
  return std::max(0, static_cast<int>(lines_.size()) - visibleLines());
}

int BacklogView::firstShown() const {
  return std::max(0, static_cast<int>(lines_.size()) - visibleLines() - offset_);
}

void BacklogView::scrollBy(int lines) { offset_ = std::clamp(offset_ + lines, 0, maxOffset()); }

bool BacklogView::handle(Input input) {
  if (!open_) return false;
  switch (input) {
    case Input::WheelUp:
      scrollBy(kWheelLines);
      break;
    case Input::WheelDown:
      // Turned down once more at the end, the wheel closes the backlog.
      if (offset_ == 0) open_ = false;
      scrollBy(-kWheelLines);
      break;
    case Input::LineUp:
      scrollBy(1);
      break;
    case Input::LineDown:
      scrollBy(-1);
      break;
    case Input::PageUp:
      // One line less than the window, 18 of 19, so the old top line stays in view at the bottom.
      scrollBy(std::max(1, visibleLines() - 1));
      break;
    case Input::PageDown:
    case Input::Click:
    case Input::RightClick:
      open_ = false;
      break;
  }
  return open_;
}

void BacklogView::draw(OverlayCanvas& canvas) const {
  if (!open_) return;
  canvas.shade(kBox);
  const int first = firstShown();
  const int last = std::min(static_cast<int>(lines_.size()), first + visibleLines());
  int top = kTextArea.top;
  for (int i = first; i < last; ++i, top += kTextHeight) {
    const BacklogLine& line = lines_[static_cast<std::size_t>(i)];
    const ColourRef colour = line.kind == BacklogLineKind::Taken    ? kOverlayMark
                             : line.kind == BacklogLineKind::Choice ? kOverlayDim
                                                                    : kOverlayText;
    canvas.text(Rect{kTextArea.left, top, kTextArea.right, top + kTextHeight}, line.text,
                kTextHeight, colour);
  }
  // Where the view stands in the whole backlog: a bar along the right edge.
  if (maxOffset() > 0) {
    const int trackTop = kBox.top + 10;
    const int trackHeight = kBox.height() - 20;
    const int total = static_cast<int>(lines_.size());
    // More lines than fit means total is not zero. With 50 lines at the end, first is 31: the bar
    // starts at 40 + 520 * 31 / 50 = 362 and is 520 * 19 / 50 = 197 tall.
    const int barTop = trackTop + trackHeight * first / total;
    const int barHeight = std::max(8, trackHeight * visibleLines() / total);
    canvas.fill(Rect{kBox.right - 12, barTop, kBox.right - 6, barTop + barHeight}, kOverlayDim);
  }
}

}  // namespace orvane
