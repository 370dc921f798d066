/*
 * Keeps a short list of changed frame rectangles and copies pixels between pictures by such
 * rectangles. Each added rectangle is cut to the frame and merged with those it touches, and a
 * running area decides when the list collapses to the whole frame. copyChangedParts feeds that
 * list with the differences it finds, while copyPart copies without looking. reset must give the
 * frame size first, since with a zero size every rectangle is cut to nothing.
 */
#include "graphics/frame_damage.h"

#include <algorithm>
#include <cstring>

namespace orvane {

namespace {

long long areaOf(Rect r) { return static_cast<long long>(r.width()) * r.height(); }

// Overlapping or sharing an edge: one rectangle covering both loses nothing worth keeping.
bool touching(Rect a, Rect b) {
  // The comparisons are inclusive, so two rectangles meeting only at a corner also count as
  // touching.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

Rect unionOf(Rect a, Rect b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Changed rows this close together make one part: the rows between cost less to copy again
// than another part costs to send.
constexpr int kRowsJoined = 8;

bool samePixel(const std::uint8_t* a, const std::uint8_t* b) { return std::memcmp(a, b, 4) == 0; }

}  // namespace

void FrameDamage::reset(int frameWidth, int frameHeight) {
  width_ = frameWidth;
  height_ = frameHeight;
  clear();
}

void FrameDamage::clear() {
  whole_ = false;
  compared_ = false;
  area_ = 0;
  rects_.clear();
}

void FrameDamage::addWhole() {
  compared_ = false;
  if (width_ <= 0 || height_ <= 0) return;
  whole_ = true;
  rects_.assign(1, Rect{0, 0, width_, height_});
  area_ = areaOf(rects_.front());
}

void FrameDamage::add(Rect r) {
  compared_ = false;
  // The frame-sized rectangle already covers r, and adding more would break the single-rectangle
  // form and the area.
  if (whole_) return;
  r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width_),
       std::min(r.bottom, height_)};
  if (r.width() <= 0 || r.height() <= 0) return;
  // The new rectangle swallows every one it touches, and the grown one may touch others.
  for (bool merged = true; merged;) {
    // Erasing invalidates the iterator, so the scan restarts after each merge. With {0,0,10,10}
    // and {20,0,30,10} stored, adding {10,0,20,10} absorbs both in turn and leaves {0,0,30,10}.
    // Each round removes one rectangle, so the loop ends.
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      if (!touching(*it, r)) continue;
      r = unionOf(*it, r);
      area_ -= areaOf(*it);
      rects_.erase(it);
      merged = true;
      break;
    }
  }
  rects_.push_back(r);
  area_ += areaOf(r);
  const long long frameArea = static_cast<long long>(width_) * height_;
  // On an 800x600 frame this collapses the list above 360000 changed pixels, or at the 17th
  // rectangle.
  if (static_cast<int>(rects_.size()) > kMaxRects || area_ * 4 > frameArea * 3) addWhole();
}

void FrameDamage::add(const FrameDamage& other) {
  if (other.whole()) {
    addWhole();
    return;
  }
  for (const Rect& r : other.rects()) add(r);
}

void copyChangedParts(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int toPitch,
                      Rect r, FrameDamage& found) {
  const int width = r.width();
  if (width <= 0 || r.height() <= 0) return;
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  Rect part{};  // the part being gathered; empty while none
  bool gathering = false;
  for (int y = r.top; y < r.bottom; ++y) {
    // r is not cut here, so it must lie inside both pictures.
    const std::uint8_t* a = from + static_cast<std::ptrdiff_t>(y) * fromPitch + r.left * 4;
    std::uint8_t* b = to + static_cast<std::ptrdiff_t>(y) * toPitch + r.left * 4;
    if (std::memcmp(a, b, rowBytes) == 0) continue;
    // The rows are known to differ, so both scans stop at a differing pixel without a bounds
    // check.
    int first = 0;
    while (samePixel(a + first * 4, b + first * 4)) ++first;
    int last = width - 1;
    while (samePixel(a + last * 4, b + last * 4)) --last;
    std::memcpy(b + first * 4, a + first * 4, static_cast<std::size_t>(last - first + 1) * 4);
    // part.bottom is exclusive, so the difference is the number of equal rows between. After a
    // part ending in row 10, row 18 (7 between) joins it and row 19 (8 between) starts another.
    if (gathering && y - part.bottom >= kRowsJoined) {
      found.add(part);
      gathering = false;
    }
    if (!gathering) {
      part = {r.left + first, y, r.left + last + 1, y + 1};
      gathering = true;
      continue;
    }
    // The widened part may take in pixels that were not copied, but those are already equal in
    // both pictures.
    part.left = std::min(part.left, r.left + first);
    part.right = std::max(part.right, r.left + last + 1);
    part.bottom = y + 1;
  }
  if (gathering) found.add(part);
}

void copyPart(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int toPitch, Rect r) {
  if (r.width() <= 0) return;
  const auto rowBytes = static_cast<std::size_t>(r.width()) * 4;
  for (int y = r.top; y < r.bottom; ++y) {
    std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toPitch + r.left * 4,
                from + static_cast<std::ptrdiff_t>(y) * fromPitch + r.left * 4, rowBytes);
  }
}

}  // namespace orvane
