#include "comfort/overlay_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <span>
#include <utility>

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
    // Nothing changed: an empty list would copy everything. What was drawn over those parts
    // is drawn again when the surface is asked for.
    if (!frameChanged_.empty() && !copyPixels(*base_, copy_, frameChanged_.rects())) return nullptr;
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
    onCopy_.clear();  // the copy is the bare frame
  }
  baseKnown_ = true;
  asked_.clear();
  finished_ = false;
  return copy_;
}

void OverlayCanvas::finish() {
  if (finished_) return;
  finished_ = true;
  if (copy_ == nullptr || base_ == nullptr) return;
  // Drawn again: where a drawing differs from the one in its place in the last list (or is
  // new, or gone), and where the frame changed under one. There the frame is copied again and
  // every drawing over it drawn again, cut to it: the areas do not overlap, so a box's shade
  // darkens each pixel once. Elsewhere the copy already shows what was asked for.
  drawingChanged_.reset(copy_->w, copy_->h);
  const std::size_t count = std::max(asked_.size(), onCopy_.size());
  for (std::size_t i = 0; i < count; ++i) {
    const bool asked = i < asked_.size();
    const bool shown = i < onCopy_.size();
    if (asked && shown && !forgetDrawings_ && asked_[i] == onCopy_[i]) {
      for (const Rect& r : frameChanged_.rects()) drawingChanged_.add(intersection(r, asked_[i].r));
      continue;
    }
    if (shown) drawingChanged_.add(onCopy_[i].r);
    if (asked) drawingChanged_.add(asked_[i].r);
  }
  forgetDrawings_ = false;
  if (!drawingChanged_.empty()) {
    copyPixels(*base_, copy_, drawingChanged_.rects());
    SDL_Rect wholeClip;
    SDL_GetClipRect(copy_, &wholeClip);
    for (const Rect& area : drawingChanged_.rects()) {
      const SDL_Rect clip{area.left, area.top, area.width(), area.height()};
      SDL_SetClipRect(copy_, &clip);
      for (const Drawing& drawing : asked_) {
        if (overlaps(drawing.r, area)) draw(drawing);
      }
    }
    SDL_SetClipRect(copy_, &wholeClip);
  }
  drawn_.reset(copy_->w, copy_->h);
  for (const Drawing& drawing : asked_) drawn_.add(drawing.r);
  // Swapped, not moved: the next present's list is built in the old one's room.
  std::swap(onCopy_, asked_);
  asked_.clear();
}

void OverlayCanvas::ask(Drawing drawing) {
  if (copy_ == nullptr) return;
  if (finished_) {
    // Drawn over a copy already shown: what is on it stays, the new drawing goes over it.
    asked_ = onCopy_;
    finished_ = false;
  }
  asked_.push_back(std::move(drawing));
}

void OverlayCanvas::draw(const Drawing& drawing) {
  switch (drawing.kind) {
    case Drawing::Kind::Shade:
      drawShade(drawing.r);
      break;
    case Drawing::Kind::Fill: {
      const Rect r = drawing.r;
      const ColourRef colour = drawing.colour;
      SDL_Rect area{r.left, r.top, r.width(), r.height()};
      SDL_FillRect(
          copy_, &area,
          SDL_MapRGB(copy_->format, static_cast<Uint8>(redOf(colour)),
                     static_cast<Uint8>(greenOf(colour)), static_cast<Uint8>(blueOf(colour))));
      break;
    }
    case Drawing::Kind::Text:
      // The painter draws inside r only.
      painter_->draw(copy_, drawing.r, drawing.gbk, drawing.height, drawing.colour, true,
                     drawing.format);
      break;
  }
}

void OverlayCanvas::shade(Rect r) { ask(Drawing{Drawing::Kind::Shade, r, 0, {}, 0, 0}); }

void OverlayCanvas::drawShade(Rect r) {
  SDL_Rect area{r.left, r.top, r.width(), r.height()};
  SDL_Rect clip;
  SDL_GetClipRect(copy_, &clip);  // within the surface
  SDL_Rect part;
  if (!SDL_IntersectRect(&area, &clip, &part)) return;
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
  ask(Drawing{Drawing::Kind::Fill, r, colour, {}, 0, 0});
}

void OverlayCanvas::text(Rect r, std::string_view gbk, int height, ColourRef colour,
                         unsigned format) {
  ask(Drawing{Drawing::Kind::Text, r, colour, std::string(gbk), height, format});
}

void OverlayCanvas::words(Rect r, std::string_view utf8, int height, ColourRef colour,
                          unsigned format) {
  text(r, utf8ToGbk(utf8), height, colour, format);
}

}  // namespace orvane
