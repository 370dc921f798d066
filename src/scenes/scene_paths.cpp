/*
 * Measures a slot's picture as a rectangle from (0, 0), ready for blitting.
 */
#include "scenes/scene_paths.h"

#include "graphics/display.h"

namespace orvane {

Rect wholePicture(const Display& display, int slot) {
  const BitmapInfo info = display.slotInfo(slot);
  return Rect{0, 0, info.width, info.height};
}

}  // namespace orvane
