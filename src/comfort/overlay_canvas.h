#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/colour.h"
#include "graphics/font_locator.h"
#include "graphics/frame_damage.h"
#include "graphics/text_painter.h"

struct SDL_Surface;

namespace orvane {

// A pixel of the frame behind an overlay box: an eighth of its brightness, dark enough that
// the scene's own text does not read through the overlay's text.
constexpr std::uint32_t shadedPixel(std::uint32_t pixel) { return (pixel >> 3) & 0x1F1F1F; }

// Where the comfort overlays are drawn: a copy of the presented frame, never the game's own
// surfaces, in the game's face. The copy is made again for every present.
class OverlayCanvas {
 public:
  OverlayCanvas() : painter_(std::make_unique<TextPainter>()) {}  // the game's face, found on first use
  explicit OverlayCanvas(FontLocation face)
      : painter_(std::make_unique<TextPainter>(std::move(face))) {}
  ~OverlayCanvas();
  OverlayCanvas(const OverlayCanvas&) = delete;
  OverlayCanvas& operator=(const OverlayCanvas&) = delete;

  // The face the game's text uses when the player chose one.
  void useFont(FontLocation face) { painter_ = std::make_unique<TextPainter>(std::move(face)); }

  // Copies the frame into the canvas (32-bit, the frame's size) and returns the copy, or null
  // when no copy could be made. The frame as it came is kept too (base()); `frame` may be it.
  // Given what was drawn in the frame since the last copy, only the parts that really
  // differ and what was drawn over the last copy are copied again.
  SDL_Surface* copyOf(const SDL_Surface& frame, const FrameDamage* changed = nullptr);
  // Where the frame of the last copy differed from the one before (all of it when not known).
  const FrameDamage& frameChanged() const { return frameChanged_; }
  // The frame is no longer the one last copied, in ways nobody told: the next copy is whole.
  void forgetFrame() { baseKnown_ = false; }
  SDL_Surface* surface() { return copy_; }
  SDL_Surface* base() { return base_; }
  // Where the copy differs from the frame: everything drawn since copyOf.
  const FrameDamage& drawn() const { return drawn_; }

  // Darkens r (shadedPixel) and outlines it: a box the frame shows through.
  void shade(Rect r);
  // Fills r with one colour.
  void fill(Rect r, ColourRef colour);
  // GBK text inside r, wrapped and cut as the game's text is.
  void text(Rect r, std::string_view gbk, int height, ColourRef colour, unsigned format = 0);
  // The same for the overlays' own words, written in UTF-8.
  void words(Rect r, std::string_view utf8, int height, ColourRef colour, unsigned format = 0);

 private:
  std::unique_ptr<TextPainter> painter_;
  SDL_Surface* base_ = nullptr;  // the frame alone
  SDL_Surface* copy_ = nullptr;  // the frame with what is drawn over it
  FrameDamage drawn_;
  FrameDamage frameChanged_;
  bool baseKnown_ = false;  // base_ is the frame last copied, changed only where told since
};

// The overlays' colours and text sizes.
inline constexpr ColourRef kOverlayText = rgb(240, 240, 240);
inline constexpr ColourRef kOverlayDim = rgb(170, 170, 170);
inline constexpr ColourRef kOverlayMark = rgb(255, 215, 80);
inline constexpr ColourRef kOverlayBorder = rgb(200, 200, 200);
inline constexpr int kOverlaySmallText = 20;

}  // namespace orvane
