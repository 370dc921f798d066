/*
 * Stands in for the real canvas by turning each call into text, so that tests can compare what was
 * drawn, and in what order, with plain strings.
 */
#pragma once
#include <string>
#include <vector>

#include "battle/map_canvas.h"

namespace orvane::testing {

// Remembers every drawing call as a short line, e.g. "sprite 3,4 pic 1 frame 1".
class RecordingCanvas : public MapCanvas {
 public:
  void loadBackground(std::string_view path) override {
    calls.push_back("background " + std::string(path));
  }
  void composeCanvas() override { calls.push_back("compose"); }
  void restoreCell(Cell c) override { calls.push_back("restore " + at(c)); }
  // Frame 1 is the picture shown while blinkPhase is true, frame 2 the other.
  void drawSprite(Cell c, int picture, bool firstFrame) override {
    calls.push_back("sprite " + at(c) + " pic " + std::to_string(picture) + " frame " +
                    (firstFrame ? "1" : "2"));
  }
  void invertCell(Cell c) override { calls.push_back("invert " + at(c)); }
  void outlineCell(Cell c, std::uint32_t colour) override {
    calls.push_back("outline " + at(c) + " " + std::to_string(colour));
  }

  // Grows in call order until a test clears it.
  std::vector<std::string> calls;

 private:
  static std::string at(Cell c) { return std::to_string(c.x) + "," + std::to_string(c.y); }
};

}  // namespace orvane::testing
