/*
 * Serves the game without a window: stored frames are counted, messages printed and kept, and
 * waitInput returns at once with no input.
 */
#include "app/headless_host.h"

#include <iostream>

namespace orvane {

void HeadlessHost::showFrame(const SDL_Surface& frame) {
  if (frame_.store(frame)) ++framesShown_;
}

void HeadlessHost::messageBox(const std::string& titleUtf8, const std::string& textUtf8) {
  std::cerr << titleUtf8 << ": " << textUtf8 << '\n';
  messages_.push_back({titleUtf8, textUtf8});
}

bool HeadlessHost::waitInput(InputEvent&, int) { return false; }

}  // namespace orvane
