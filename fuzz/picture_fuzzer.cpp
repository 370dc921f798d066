// Pictures, loaded through the display as a scene loads them (headless: SDL's dummy video).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_folder.h"
#include "graphics/display.h"
#include "platform/game_files.h"

namespace {

orvane::Display& display() {
  static orvane::Display* made = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto* d = new orvane::Display;
    if (!d->create(800, 600, 64)) std::abort();
    d->setMessageHandler([](const std::string&) {});
    return d;
  }();
  return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  static const fuzz::FuzzFolder folder;
  static const GameFiles files{folder.path(), folder.path() / "SAVE"};
  Display& d = display();
  d.setGameFiles(&files);
  folder.write("BMP/FUZZ.BMP", data, size);
  if (d.loadBitmap(0, "BMP\\FUZZ.BMP")) {
    // The loaded picture is drawn whole and cut to the frame, as scenes draw theirs.
    BitmapInfo info = d.slotInfo(0);
    d.copyToFrame(0, 0, Rect{0, 0, info.width, info.height}, 0);
    d.blitToFrame(-info.width / 2, -info.height / 2, Rect{0, 0, info.width, info.height}, 0);
  }
  return 0;
}
