#include "graphics/display.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "graphics/bitmap_file.h"
#include "graphics/pixel_ops.h"
#include "graphics/surface_ptr.h"
#include "graphics/text_painter.h"
#include "platform/game_paths.h"
#include "platform/gbk.h"

namespace orvane {

namespace {

// "Surface 初始化失败。"
constexpr const char* surfaceFailedText = "Surface \xB3\xF5\xCA\xBC\xBB\xAF\xCA\xA7\xB0\xDC\xA1\xA3";

// Copies the part of `from` that lies inside src onto dst at (x, y), cut to dst's clip
// rectangle, as SDL's blit would; both surfaces 32-bit.
void copyRows(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y) {
  SDL_Rect srcBounds{0, 0, src->w, src->h};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&from, &srcBounds, &inside)) return;
  SDL_Rect to{x + (inside.x - from.x), y + (inside.y - from.y), inside.w, inside.h};
  SDL_Rect shown;
  if (!SDL_IntersectRect(&to, &dst->clip_rect, &shown)) return;
  const int srcX = inside.x + (shown.x - to.x);
  const int srcY = inside.y + (shown.y - to.y);
  const auto rowBytes = static_cast<std::size_t>(shown.w) * 4;
  const auto* from8 = static_cast<const Uint8*>(src->pixels) + srcY * src->pitch + srcX * 4;
  auto* to8 = static_cast<Uint8*>(dst->pixels) + shown.y * dst->pitch + shown.x * 4;
  if (src == dst) {
    for (int row = 0; row < shown.h; ++row) {
      const int k = from8 < to8 ? shown.h - 1 - row : row;  // overlapping copies stay whole
      std::memmove(to8 + k * dst->pitch, from8 + k * src->pitch, rowBytes);
    }
    return;
  }
  if (rowBytes == static_cast<std::size_t>(src->pitch) && src->pitch == dst->pitch) {
    std::memcpy(to8, from8, rowBytes * static_cast<std::size_t>(shown.h));
    return;
  }
  for (int row = 0; row < shown.h; ++row) {
    std::memcpy(to8 + row * dst->pitch, from8 + row * src->pitch, rowBytes);
  }
}

// Copies r of src onto dst at (x, y), with or without the source's colour key. SDL keeps the
// key on the surface, so it is switched on only for keyed copies.
void copyRect(SDL_Surface* src, Rect r, SDL_Surface* dst, int x, int y, bool keyed,
              std::uint32_t key) {
  if (src == nullptr || dst == nullptr || r.width() <= 0 || r.height() <= 0) return;
  if ((SDL_HasColorKey(src) == SDL_TRUE) != keyed) {
    SDL_SetColorKey(src, keyed ? SDL_TRUE : SDL_FALSE, key);
  }
  SDL_Rect from{r.left, r.top, r.width(), r.height()};
  if (!keyed && src->format->format == dst->format->format && src->format->BytesPerPixel == 4) {
    // Opaque copies between game surfaces are plain row copies. (SDL's own copy streams past
    // the cache, which makes the present that follows a full-frame copy twice as slow.)
    copyRows(src, from, dst, x, y);
    return;
  }
  SDL_Rect to{x, y, 0, 0};
  SDL_BlitSurface(src, &from, dst, &to);
}

// Cuts r so that a copy to (x, y) ends at the frame's right and bottom edges.
Rect cutToFrame(int x, int y, Rect r, int frameWidth, int frameHeight) {
  if (x + r.width() > frameWidth) r.right = r.left + (frameWidth - x);
  if (y + r.height() > frameHeight) r.bottom = r.top + (frameHeight - y);
  return r;
}

}  // namespace

Display::Display() : text_(std::make_unique<TextPainter>()) {}

Display::~Display() { release(); }

void Display::useFont(FontLocation face) {
  text_ = std::make_unique<TextPainter>(std::move(face));
  text_->setLineBreaking(lineBreaking_);
}

void Display::setLineBreaking(LineBreaking breaking) {
  lineBreaking_ = breaking;
  text_->setLineBreaking(breaking);
}

void Display::setMessageHandler(std::function<void(const std::string&)> handler) {
  messageHandler_ = std::move(handler);
}

void Display::setPresentListener(std::function<void(const SDL_Surface&)> listener) {
  presentListener_ = std::move(listener);
}

void Display::showMessage(const std::string& gbkText) {
  if (messageHandler_) {
    messageHandler_(gbkText);
  } else {
    std::fprintf(stderr, "orvane: %s\n", gbkToUtf8(gbkText).c_str());
  }
}

bool Display::create(int frameWidth, int frameHeight, int slots) {
  if (frame_ != nullptr || slots <= 0) return false;
  SurfacePtr frame = makeGameSurface(frameWidth, frameHeight);
  if (!frame) return false;
  frame_ = frame.release();
  slots_.assign(static_cast<std::size_t>(slots), nullptr);
  slotKeys_.assign(static_cast<std::size_t>(slots), 0);
  slotInfo_.assign(static_cast<std::size_t>(slots), BitmapInfo{});
  width = frameWidth;
  height = frameHeight;
  changes_.reset(frameWidth, frameHeight);
  changes_.addWhole();
  return true;
}

SDL_Surface* Display::slotSurface(int slot) const {
  if (slot < 0 || slot >= slotCount()) return nullptr;
  return slots_[static_cast<std::size_t>(slot)];
}

const SDL_Surface* Display::surface(int slot) const { return slotSurface(slot); }

bool Display::loaded(int slot) const { return slotSurface(slot) != nullptr; }

BitmapInfo Display::slotInfo(int slot) const {
  if (slot < 0 || slot >= slotCount()) return {};
  return slotInfo_[static_cast<std::size_t>(slot)];
}

std::uint32_t Display::colourMatch(int slot, ColourRef colour) const {
  return orvane::colourMatch(slotSurface(slot), colour);
}

void Display::clearFrame() {
  if (frame_ == nullptr) return;
  SDL_FillRect(frame_, nullptr, 0);
  changes_.addWhole();
}

void Display::fillSurface(int slot, std::uint32_t pixel) {
  if (SDL_Surface* s = slotSurface(slot)) SDL_FillRect(s, nullptr, pixel);
}

void Display::fillRect(int slot, Rect r, std::uint32_t pixel) {
  SDL_Surface* s = slotSurface(slot);
  if (s == nullptr || r.width() <= 0 || r.height() <= 0) return;
  SDL_Rect area{r.left, r.top, r.width(), r.height()};
  SDL_FillRect(s, &area, pixel);
}

void Display::releaseSlot(int slot) {
  if (slot < 0 || slot >= slotCount()) return;
  auto index = static_cast<std::size_t>(slot);
  if (slots_[index] != nullptr) SDL_FreeSurface(slots_[index]);
  slots_[index] = nullptr;
}

bool Display::createSurface(int slot, int w, int h, ColourRef key) {
  if (frame_ == nullptr || slot < 0 || slot >= slotCount()) return false;
  releaseSlot(slot);
  // Sizes travel as 16-bit values.
  SurfacePtr made = makeGameSurface(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h));
  if (!made) return false;
  placeInSlot(slot, std::move(made), key);
  return true;
}

void Display::placeInSlot(int slot, SurfacePtr surface, ColourRef key) {
  auto index = static_cast<std::size_t>(slot);
  releaseSlot(slot);
  slotKeys_[index] = orvane::colourMatch(surface.get(), key);
  SDL_SetColorKey(surface.get(), SDL_TRUE, slotKeys_[index]);
  slots_[index] = surface.release();
}

bool Display::loadBitmap(int slot, std::string_view gamePath) {
  if (frame_ == nullptr || slot < 0 || slot >= slotCount()) return false;
  BmpPicture picture = readBmpFile(files_, gamePath);
  switch (picture.status) {
    case BmpStatus::Ok:
      break;
    case BmpStatus::Missing:
    case BmpStatus::Malformed:
      return false;  // passed over silently: the slot keeps its picture
    case BmpStatus::BadSize:
      // No surface of that size can be made; as with any failed creation the slot is
      // emptied first.
      releaseSlot(slot);
      showMessage(surfaceFailedText);
      return false;
  }
  // The decoded picture is already a surface of its size in the game's format: it becomes
  // the slot's surface rather than being copied into a new one.
  placeInSlot(slot, std::move(picture.surface), keyBlue);
  slotInfo_[static_cast<std::size_t>(slot)] = picture.info;
  return true;
}

void Display::drawDib(int slot, int x, int y, const SDL_Surface* picture) {
  SDL_Surface* s = slotSurface(slot);
  if (s == nullptr || picture == nullptr) return;
  auto* source = const_cast<SDL_Surface*>(picture);
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Rect to{x, y, 0, 0};
  SDL_BlitSurface(source, nullptr, s, &to);
}

void Display::loadFrameTiles() {
  // The tiles are an ordinary picture in their slot; only a successful load stops the retries.
  if (!frameTilesLoaded_) frameTilesLoaded_ = loadBitmap(slot::kFrameTiles, bmpPath("FLM.BMP"));
}

void Display::blitToFrame(int x, int y, Rect r, int slot) {
  copyToFrame(x, y, cutToFrame(x, y, r, width, height), slot);
}

void Display::blitKeyed(int dest, int x, int y, Rect r, int src) {
  copyKeyed(dest, x, y, cutToFrame(x, y, r, width, height), src);
}

void Display::copyToFrame(int x, int y, Rect r, int slot) {
  if (slotSurface(slot) == nullptr) return;
  copyRect(slotSurface(slot), r, frame_, x, y, false, slotKeys_[static_cast<std::size_t>(slot)]);
  frameDrawn({x, y, x + r.width(), y + r.height()});
}

void Display::frameDrawn(Rect r) { changes_.add(frameClip_ ? intersection(r, *frameClip_) : r); }

void Display::clipFrame(Rect r) {
  if (frame_ == nullptr) return;
  const SDL_Rect area{r.left, r.top, std::max(r.width(), 0), std::max(r.height(), 0)};
  SDL_SetClipRect(frame_, &area);
  frameClip_ = r;
}

void Display::unclipFrame() {
  if (frame_ != nullptr) SDL_SetClipRect(frame_, nullptr);
  frameClip_.reset();
}

void Display::copyKeyed(int dest, int x, int y, Rect r, int src) {
  if (slotSurface(src) == nullptr) return;
  copyRect(slotSurface(src), r, slotSurface(dest), x, y, true,
           slotKeys_[static_cast<std::size_t>(src)]);
}

void Display::present() {
  if (frame_ == nullptr) return;
  if (presentListener_) presentListener_(*frame_);
  changes_.clear();
}

void Display::release() {
  if (frame_ == nullptr) return;
  for (SDL_Surface*& s : slots_) {
    if (s != nullptr) SDL_FreeSurface(s);
    s = nullptr;
  }
  slots_.clear();
  slotKeys_.clear();
  slotInfo_.clear();
  SDL_FreeSurface(frame_);
  frame_ = nullptr;
  changes_.reset(0, 0);
  frameTilesLoaded_ = false;
}

void Display::drawText(Rect r, std::string_view text, int textHeight, ColourRef colour, bool bold,
                       unsigned format) {
  text_->draw(frame_, r, text, textHeight, colour, bold, format);
  if (frame_ != nullptr && !text.empty()) frameDrawn(r);
}

void Display::drawTextOnSlot(int slot, Rect r, std::string_view text, int textHeight,
                             ColourRef colour, bool bold, unsigned format) {
  text_->draw(slotSurface(slot), r, text, textHeight, colour, bold, format);
}

void Display::drawLine(int slot, int x0, int y0, int x1, int y1, int penWidth, ColourRef colour) {
  SDL_Surface* s = slotSurface(slot);
  if (s == nullptr) return;
  drawLineOn(s, x0, y0, x1, y1, penWidth, orvane::colourMatch(s, colour));
}

void Display::invertRect(int slot, Rect r) { invertRectOn(slotSurface(slot), r); }

std::uint32_t colourMatch(const SDL_Surface* surface, ColourRef colour) {
  if (surface == nullptr) return CLR_INVALID;
  const Uint32 colourBits = ~surface->format->Amask;
  if (colour == CLR_INVALID) {
    // Nothing to convert: the answer is whatever the first pixel holds.
    Uint32 first = 0;
    std::memcpy(&first, surface->pixels, sizeof first);
    return first & colourBits;
  }
  return SDL_MapRGB(surface->format, static_cast<Uint8>(redOf(colour)),
                    static_cast<Uint8>(greenOf(colour)), static_cast<Uint8>(blueOf(colour))) &
         colourBits;
}

}  // namespace orvane
