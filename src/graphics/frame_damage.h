#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/colour.h"

namespace orvane {

// The parts of the frame drawn since the last present, so that the window copies and scales
// only those: a few rectangles, cut to the frame, merged where they overlap or touch. Past
// kMaxRects rectangles (or when they cover most of the frame) it is simply the whole frame:
// keeping many small pieces apart costs more than the copy they would save.
class FrameDamage {
 public:
  static constexpr int kMaxRects = 16;

  // A frame of this size, with nothing drawn yet.
  void reset(int frameWidth, int frameHeight);
  // Something was drawn in r (cut to the frame; an empty rectangle adds nothing).
  void add(Rect r);
  // The whole frame was drawn.
  void addWhole();
  // Everything another frame's damage holds (frames of the same size).
  void add(const FrameDamage& other);
  // Nothing changed since now (after a present).
  void clear();

  // The rectangles were found by comparing pixels (copyChangedParts, and what was drawn
  // again there): whoever copies them on need not compare again. Adding clears it.
  void markCompared() { compared_ = true; }
  bool compared() const { return compared_; }

  bool empty() const { return rects_.empty(); }
  bool whole() const { return whole_; }
  // The changed rectangles, none overlapping or touching another; one frame-sized rectangle
  // when whole().
  std::span<const Rect> rects() const { return rects_; }

 private:
  int width_ = 0;
  int height_ = 0;
  bool whole_ = false;
  bool compared_ = false;
  long long area_ = 0;  // of rects_
  std::vector<Rect> rects_;
};

// Brings the rectangle r of a picture `to` up to date with the same rectangle of `from` (both
// 32-bit pixels, each with its own pitch in bytes) and adds to `found` the parts that really
// differed: a scene that redraws the whole frame for a blink changes only the blink.
void copyChangedParts(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int toPitch,
                      Rect r, FrameDamage& found);
// The same without comparing, for rectangles already known to differ: r of `from` onto `to`.
void copyPart(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int toPitch, Rect r);

}  // namespace orvane
