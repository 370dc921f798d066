/*
 * Draws solid lines and inverts rectangles directly on SDL surfaces. Lines become SDL fills, which
 * respect the surface's clip rectangle. Inversion writes the pixels itself and is bounded only by
 * the surface's size.
 */
#include "graphics/pixel_ops.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace orvane {

void drawLineOn(SDL_Surface* surface, int x0, int y0, int x1, int y1, int penWidth,
                std::uint32_t pixel) {
  if (surface == nullptr) return;
  penWidth = std::max(penWidth, 1);  // a zero-width pen draws one pixel wide
  const int half = penWidth / 2;

  if (penWidth == 1 && x0 == x1 && y0 == y1) return;  // nothing before the end point
  if (x0 == x1 || y0 == y1) {
    // Straight lines are one fill.
    int left = std::min(x0, x1), right = std::max(x0, x1);
    int top = std::min(y0, y1), bottom = std::max(y0, y1);
    SDL_Rect rect;
    if (penWidth == 1) {
      if (x0 == x1) {
        // Drawn upwards, the end point is the top row, so the fill starts one lower: (5,10) to
        // (5,4) covers rows 5 to 10.
        rect = SDL_Rect{x0, y1 > y0 ? y0 : y1 + 1, 1, bottom - top};
      } else {
        rect = SDL_Rect{x1 > x0 ? x0 : x1 + 1, y0, right - left, 1};
      }
    } else {
      rect = SDL_Rect{left - half, top - half, right - left + penWidth, bottom - top + penWidth};
    }
    SDL_FillRect(surface, &rect, pixel);
    return;
  }

  // Any other direction: the pen's square at every step of the line.
  std::vector<SDL_Rect> dots;
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // Bresenham's method with dy held negative: err tells which axis steps next, and both may. From
  // (0,0) to (3,1) it visits (0,0), (1,0), (2,1) and (3,1), the last dropped for a one-pixel pen.
  int err = dx + dy;
  int x = x0, y = y0;
  for (;;) {
    bool atEnd = x == x1 && y == y1;
    if (atEnd && penWidth == 1) break;
    dots.push_back(SDL_Rect{x - half, y - half, penWidth, penWidth});
    if (atEnd) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  SDL_FillRects(surface, dots.data(), static_cast<int>(dots.size()), pixel);
}

void invertRectOn(SDL_Surface* surface, Rect r) {
  // Rows are read as 32-bit values below, so other pixel sizes are refused.
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
  SDL_Rect want{r.left, r.top, r.width(), r.height()};
  SDL_Rect whole{0, 0, surface->w, surface->h};
  SDL_Rect area;
  if (!SDL_IntersectRect(&want, &whole, &area)) return;
  if (SDL_LockSurface(surface) != 0) return;
  // Alpha bits are spared when the format has them; with no alpha mask the padding byte flips too.
  const Uint32 colourBits = ~surface->format->Amask;
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = area.x; x < area.x + area.w; ++x) row[x] ^= colourBits;
  }
  SDL_UnlockSurface(surface);
}

}  // namespace orvane
