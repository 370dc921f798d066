#include "backends/sdl/frame_presenter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "graphics/font_locator.h"

namespace orvane {

namespace {

constexpr int kNoteTextHeight = 16;  // in window coordinates; doubled on a HiDPI factor of 2
constexpr int kNoteMargin = 8;
constexpr int kNotePadding = 6;

// The window's icon: the flagship's silhouette, drawn here as the game has no icon file.
void setWindowIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 10, 16, 48, 255));
  const SDL_Rect hull{6, 13, 20, 6};
  const SDL_Rect bridge{12, 9, 6, 4};
  const SDL_Rect engine{3, 14, 3, 4};
  SDL_FillRect(icon, &hull, SDL_MapRGBA(icon->format, 190, 200, 215, 255));
  SDL_FillRect(icon, &bridge, SDL_MapRGBA(icon->format, 200, 40, 40, 255));
  SDL_FillRect(icon, &engine, SDL_MapRGBA(icon->format, 255, 220, 120, 255));
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

PixelSize outputSize(SDL_Renderer* renderer) {
  PixelSize size;
  if (SDL_GetRendererOutputSize(renderer, &size.width, &size.height) != 0) return {};
  return size;
}

// For bench/startup.sh: with ORVANE_FIRST_FRAME_STAMP set, the wall-clock time at which the
// game's first frame reached the window goes to stderr.
void stampFirstFrame() {
  if (std::getenv("ORVANE_FIRST_FRAME_STAMP") == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "orvane: first frame at %lld%09ld\n", static_cast<long long>(now.tv_sec),
               now.tv_nsec);
}

}  // namespace

std::unique_ptr<FramePresenter> FramePresenter::open(const WindowChoices& choices,
                                                     std::string& error) {
  // The window's own framebuffer, not a GL texture standing in for it: see the class comment.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  std::unique_ptr<FramePresenter> p(new FramePresenter());
  p->scale_ = choices.scale;
  p->fullscreen_ = choices.fullscreen;

  PixelSize size{kFrameWidth, kFrameHeight};
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = startingWindowSize({usable.w, usable.h});
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (choices.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  p->window_ = SDL_CreateWindow("Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                size.width, size.height, flags);
  if (p->window_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  setWindowIcon(p->window_);
  // A renderer the player names through SDL_RENDER_DRIVER (e.g. opengl) is honoured.
  const Uint32 rendererFlags = std::getenv("SDL_RENDER_DRIVER") ? 0 : SDL_RENDERER_SOFTWARE;
  p->renderer_ = SDL_CreateRenderer(p->window_, -1, rendererFlags);
  if (p->renderer_ == nullptr) p->renderer_ = SDL_CreateRenderer(p->window_, -1, 0);
  if (p->renderer_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // Only SDL's software renderer draws into the window's own picture, which stays as drawn
  // between presents; other renderers draw every present whole.
  SDL_RendererInfo info{};
  p->drawsWindowSurface_ = SDL_GetRendererInfo(p->renderer_, &info) == 0 && info.name != nullptr &&
                           std::strcmp(info.name, "software") == 0;
  p->taken_.reset(kFrameWidth, kFrameHeight);
  // XRGB: the top byte of the game's pixels is padding, never alpha.
  p->texture_ = SDL_CreateTexture(p->renderer_, SDL_PIXELFORMAT_RGB888,
                                  SDL_TEXTUREACCESS_STREAMING, kFrameWidth, kFrameHeight);
  if (p->texture_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_ShowWindow(p->window_);
  p->present();
  return p;
}

FramePresenter::~FramePresenter() {
  SDL_FreeSurface(readBack_);
  if (readTarget_) SDL_DestroyTexture(readTarget_);
  if (noteTexture_) SDL_DestroyTexture(noteTexture_);
  if (noteFont_) TTF_CloseFont(noteFont_);
  if (ttfStarted_) TTF_Quit();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool FramePresenter::takeFrame(const SDL_Surface& frame) {
  if (frame.w != kFrameWidth || frame.h != kFrameHeight) return false;
  if (frame.format->BytesPerPixel == 4) {
    if (SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch) != 0) return false;
  } else {
    // Not the game's own layout (never the case for its frame): converted on the way.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
    const int failed = SDL_ConvertPixels(frame.w, frame.h, frame.format->format, frame.pixels,
                                         frame.pitch, SDL_PIXELFORMAT_RGB888, pixels, pitch);
    SDL_UnlockTexture(texture_);
    if (failed != 0) return false;
  }
  if (!hasFrame_) {
    hasFrame_ = true;
    firstFramePending_ = true;
  }
  taken_.addWhole();
  return true;
}

bool FramePresenter::takeChanges(const SDL_Surface& frame, const FrameDamage& changed) {
  if (!hasFrame_ || frame.w != kFrameWidth || frame.h != kFrameHeight ||
      frame.format->BytesPerPixel != 4) {
    return takeFrame(frame);
  }
  if (changed.empty()) return true;
  const auto* framePixels = static_cast<const Uint8*>(frame.pixels);
  if (!drawsWindowSurface_) {
    if (changed.whole()) return takeFrame(frame);
    for (const Rect& r : changed.rects()) {
      const SDL_Rect part{r.left, r.top, r.width(), r.height()};
      const Uint8* from = framePixels + r.top * frame.pitch + r.left * 4;
      if (SDL_UpdateTexture(texture_, &part, from, frame.pitch) != 0) return takeFrame(frame);
      taken_.add(r);
    }
    return true;
  }
  // The software renderer's texture is a picture in memory holding the frame as last taken:
  // compared with the new frame, only what really differs is copied and drawn (scenes draw
  // their whole picture again for a blink).
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return takeFrame(frame);
  for (const Rect& r : changed.rects()) {
    if (!changed.compared()) {
      copyChangedParts(framePixels, frame.pitch, static_cast<Uint8*>(pixels), pitch, r, taken_);
      continue;
    }
    copyPart(framePixels, frame.pitch, static_cast<Uint8*>(pixels), pitch, r);
    taken_.add(r);
  }
  SDL_UnlockTexture(texture_);
  return true;
}

bool FramePresenter::presentChanges(PixelSize drawable) {
  if (!drawsWindowSurface_ || drawAll_ || !hasFrame_ || taken_.whole() || drawable != drawnSize_ ||
      noteDrawn_ || note_.text(SDL_GetTicks())) {
    return false;
  }
  if (taken_.empty()) return true;  // the window shows the frame as it is
  // Only whole factors: a part scaled on its own lands on the same pixels as in the whole
  // frame. Smooth scaling blends across the parts' edges, so it draws everything.
  const PixelRect view = frameViewport(scale_, drawable);
  if (view.width % kFrameWidth != 0 || view.height % kFrameHeight != 0) return false;
  const int kx = view.width / kFrameWidth;
  const int ky = view.height / kFrameHeight;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_Rect sent[FrameDamage::kMaxRects];
  int count = 0;
  for (const Rect& r : taken_.rects()) {
    const SDL_Rect from{r.left, r.top, r.width(), r.height()};
    const SDL_Rect to{view.x + r.left * kx, view.y + r.top * ky, r.width() * kx, r.height() * ky};
    if (SDL_RenderCopy(renderer_, texture_, &from, &to) != 0) return false;
    sent[count++] = to;
  }
  // The software renderer's present sends the whole window; these parts are all that changed.
  if (SDL_RenderFlush(renderer_) != 0) return false;
  return SDL_UpdateWindowSurfaceRects(window_, sent, count) == 0;
}

void FramePresenter::present() {
  const PixelSize drawable = outputSize(renderer_);
  if (presentChanges(drawable)) {
    ++partPresents_;
  } else {
    ++wholePresents_;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (hasFrame_) {
      const PixelRect view = frameViewport(scale_, drawable);
      const SDL_Rect to{view.x, view.y, view.width, view.height};
      // Whole multiples stay sharp; other sizes are filtered smooth.
      const bool exact = view.width % kFrameWidth == 0 && view.height % kFrameHeight == 0;
      SDL_SetTextureScaleMode(texture_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    }
    noteDrawn_ = drawNote(drawable);
    SDL_RenderPresent(renderer_);
    drawnSize_ = drawable;
    drawAll_ = false;
  }
  taken_.clear();
  if (firstFramePending_) {
    firstFramePending_ = false;
    stampFirstFrame();
  }
}

SDL_Surface* FramePresenter::readFrame() {
  if (!hasFrame_) return nullptr;
  if (readTarget_ == nullptr) {
    readTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    kFrameWidth, kFrameHeight);
    readBack_ = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32,
                                               SDL_PIXELFORMAT_RGB888);
    if (readTarget_ == nullptr || readBack_ == nullptr) return nullptr;
  }
  // The texture copied 1:1 onto a frame-sized target and read from there: the window's own
  // picture is scaled and may carry a note.
  SDL_SetRenderTarget(renderer_, readTarget_);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888,
                                         readBack_->pixels, readBack_->pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  drawAll_ = true;  // the renderer went elsewhere and back: the next present starts afresh
  return read ? readBack_ : nullptr;
}

std::optional<FramePoint> FramePresenter::toFrame(int windowX, int windowY) const {
  PixelSize window;
  SDL_GetWindowSize(window_, &window.width, &window.height);
  return windowToFrame(scale_, windowX, windowY, window, outputSize(renderer_));
}

void FramePresenter::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void FramePresenter::showNote(const std::string& textUtf8) { note_.show(textUtf8, SDL_GetTicks()); }

std::optional<std::uint32_t> FramePresenter::msUntilNoteExpiry() const {
  return note_.msUntilExpiry(SDL_GetTicks());
}

bool FramePresenter::drawNote(PixelSize drawable) {
  const auto text = note_.text(SDL_GetTicks());
  if (!text || text->empty()) return false;
  PixelSize window;
  SDL_GetWindowSize(window_, &window.width, &window.height);
  const int factor = window.width > 0 ? std::max(1, drawable.width / window.width) : 1;
  const int height = kNoteTextHeight * factor;

  // The font is opened only when the first note shows: most runs never need it.
  if (noteFont_ == nullptr || noteFontHeight_ != height) {
    if (!ttfStarted_) ttfStarted_ = TTF_Init() == 0;
    const auto face = locateGameFont();
    if (!ttfStarted_ || !face) return false;
    if (noteFont_) TTF_CloseFont(noteFont_);
    noteFont_ = TTF_OpenFontIndex(face->path.c_str(), height, face->faceIndex);
    noteFontHeight_ = height;
    noteTextShown_.clear();
    if (noteFont_ == nullptr) return false;
  }
  if (noteTexture_ == nullptr || noteTextShown_ != *text) {
    if (noteTexture_) SDL_DestroyTexture(noteTexture_);
    noteTexture_ = nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(noteFont_, text->c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return false;
    noteTexture_ = SDL_CreateTextureFromSurface(renderer_, rendered);
    SDL_FreeSurface(rendered);
    noteTextShown_ = *text;
    if (noteTexture_ == nullptr) return false;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(noteTexture_, nullptr, nullptr, &w, &h);
  const int margin = kNoteMargin * factor, padding = kNotePadding * factor;
  const SDL_Rect box{margin, margin, w + 2 * padding, h + 2 * padding};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 176);
  SDL_RenderFillRect(renderer_, &box);
  const SDL_Rect to{margin + padding, margin + padding, w, h};
  SDL_RenderCopy(renderer_, noteTexture_, nullptr, &to);
  return true;
}

}  // namespace orvane
