#include "comfort/overlay_canvas.h"

#include <SDL.h>

#include <span>

#include "platform/gbk.h"

namespace orvane {

OverlayCanvas::~OverlayCanvas() {
  if (base_ != nullptr) SDL_FreeSurface(base_);
  if (copy_ != nullptr) SDL_FreeSurface(copy_);
}

namespace {

// A surface of w x h in `s` (32-bit `format`, else XRGB), made anew when missing or of
// another size or layout.
bool ensureSurface(SDL_Surface*& s, int w, int h, Uint32 format) {
  if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_INDEXED(format)) {
    format = SDL_PIXELFORMAT_XRGB8888;
  }
  if (s != nullptr && s->w == w && s->h == h && s->format->format == format) return true;
  if (s != nullptr) SDL_FreeSurface(s);
  s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  return s != nullptr;
}

// The source's pixels as they are onto the target, where they are: no blending, no key. All of
// them, or only the given parts.
bool copyPixels(const SDL_Surface& from, SDL_Surface* to, std::span<const Rect> parts = {}) {
  SDL_Surface* source = const_cast<SDL_Surface*>(&from);
  SDL_BlendMode mode;
  SDL_GetSurfaceBlendMode(source, &mode);
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  Uint32 key = 0;
  const bool keyed = SDL_GetColorKey(source, &key) == 0;
  if (keyed) SDL_SetColorKey(source, SDL_FALSE, 0);
  bool ok = true;
  if (parts.empty()) {
    ok = SDL_BlitSurface(source, nullptr, to, nullptr) == 0;
  } else {
    for (const Rect& r : parts) {
      SDL_Rect area{r.left, r.top, r.width(), r.height()};
      SDL_Rect place = area;
      ok = SDL_BlitSurface(source, &area, to, &place) == 0 && ok;
    }
  }
  if (keyed) SDL_SetColorKey(source, SDL_TRUE, key);
  SDL_SetSurfaceBlendMode(source, mode);
  return ok;
}

}  // namespace

SDL_Surface* OverlayCanvas::copyOf(const SDL_Surface& frame, const FrameDamage* changed) {
  const bool partly =
      changed != nullptr && baseKnown_ && copy_ != nullptr && base_ != nullptr &&
      frame.w == base_->w && frame.h == base_->h &&
      (&frame == base_ || (frame.format->format == base_->format->format && !SDL_MUSTLOCK(&frame)));
  baseKnown_ = false;  // until the copy is made
  if (partly) {
    // The frame compared with the one kept where it was drawn: scenes draw their whole
    // picture again for a blink, and only what really differs is copied on.
    frameChanged_.reset(frame.w, frame.h);
    if (&frame != base_) {
      for (const Rect& r : changed->rects()) {
        copyChangedParts(static_cast<const std::uint8_t*>(frame.pixels), frame.pitch,
                         static_cast<std::uint8_t*>(base_->pixels), base_->pitch, r, frameChanged_);
      }
    }
    // Nothing changed and nothing drawn over: an empty list would copy everything.
    if (!frameChanged_.empty() && !copyPixels(*base_, copy_, frameChanged_.rects())) return nullptr;
    if (!drawn_.empty() && !copyPixels(*base_, copy_, drawn_.rects())) return nullptr;
  } else {
    if (&frame != base_) {
      // Kept in the frame's own layout, so that the next frame compares with it byte for byte.
      if (!ensureSurface(base_, frame.w, frame.h, frame.format->format) ||
          !copyPixels(frame, base_)) {
        return nullptr;
      }
    }
    if (!ensureSurface(copy_, base_->w, base_->h, SDL_PIXELFORMAT_XRGB8888) ||
        !copyPixels(*base_, copy_)) {
      return nullptr;
    }
    frameChanged_.reset(frame.w, frame.h);
    frameChanged_.addWhole();
  }
  baseKnown_ = true;
  drawn_.reset(copy_->w, copy_->h);
  return copy_;
}

void OverlayCanvas::shade(Rect r) {
  if (copy_ == nullptr) return;
  SDL_Rect area{r.left, r.top, r.width(), r.height()};
  SDL_Rect whole{0, 0, copy_->w, copy_->h};
  SDL_Rect part;
  if (!SDL_IntersectRect(&area, &whole, &part)) return;
  drawn_.add(r);
  for (int y = part.y; y < part.y + part.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy_->pixels) + y * copy_->pitch);
    for (int x = part.x; x < part.x + part.w; ++x) row[x] = shadedPixel(row[x]);
  }
  const Uint32 border = SDL_MapRGB(copy_->format, redOf(kOverlayBorder), greenOf(kOverlayBorder),
                                   blueOf(kOverlayBorder));
  const SDL_Rect edges[4] = {{r.left, r.top, r.width(), 1},
                             {r.left, r.bottom - 1, r.width(), 1},
                             {r.left, r.top, 1, r.height()},
                             {r.right - 1, r.top, 1, r.height()}};
  SDL_FillRects(copy_, edges, 4, border);
}

void OverlayCanvas::fill(Rect r, ColourRef colour) {
  if (copy_ == nullptr) return;
  drawn_.add(r);
  SDL_Rect area{r.left, r.top, r.width(), r.height()};
  SDL_FillRect(copy_, &area,
               SDL_MapRGB(copy_->format, static_cast<Uint8>(redOf(colour)),
                          static_cast<Uint8>(greenOf(colour)), static_cast<Uint8>(blueOf(colour))));
}

void OverlayCanvas::text(Rect r, std::string_view gbk, int height, ColourRef colour,
                         unsigned format) {
  if (copy_ == nullptr) return;
  drawn_.add(r);  // the painter draws inside r only
  painter_->draw(copy_, r, gbk, height, colour, true, format);
}

void OverlayCanvas::words(Rect r, std::string_view utf8, int height, ColourRef colour,
                          unsigned format) {
  text(r, utf8ToGbk(utf8), height, colour, format);
}

}  // namespace orvane
