#pragma once

namespace orvane {

class OverlayCanvas;

// The arrow the game draws for a pad's cursor, its tip at (x, y): white with a black edge,
// clipped at the frame's edges.
void drawPadCursor(OverlayCanvas& canvas, int x, int y);

}  // namespace orvane
