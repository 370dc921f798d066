#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
// surfaces, in the game's face. The copy is brought up to date for every present.
//
// What is drawn between copyOf and surface() is kept as a list and drawn when the surface is
// asked for. Only where a drawing differs from the last list, or where the frame changed under
// one, is the copy drawn again, cut to those parts: a HUD that says the same over a battle
// that blinks elsewhere costs nothing.
class OverlayCanvas {
 public:
  OverlayCanvas() : painter_(std::make_unique<TextPainter>()) {}  // the game's face, found on first use
  explicit OverlayCanvas(FontLocation face)
      : painter_(std::make_unique<TextPainter>(std::move(face))) {}
  ~OverlayCanvas();
  OverlayCanvas(const OverlayCanvas&) = delete;
  OverlayCanvas& operator=(const OverlayCanvas&) = delete;

  // The face the game's text uses when the player chose one.
  void useFont(FontLocation face) {
    painter_ = std::make_unique<TextPainter>(std::move(face));
    forgetDrawings_ = true;  // the words on the copy are in the old face
  }

  // Copies the frame into the canvas (32-bit, the frame's size) and returns the copy, or null
  // when no copy could be made. The frame as it came is kept too (base()); `frame` may be it.
  // Given what was drawn in the frame since the last copy, only the parts that really
  // differ are copied again. What is drawn next goes over it.
  SDL_Surface* copyOf(const SDL_Surface& frame, const FrameDamage* changed = nullptr);
  // Where the frame of the last copy differed from the one before (all of it when not known).
  const FrameDamage& frameChanged() const { return frameChanged_; }
  // The frame is no longer the one last copied, in ways nobody told: the next copy is whole.
  void forgetFrame() { baseKnown_ = false; }
  // The frame with everything drawn since copyOf over it.
  SDL_Surface* surface() {
    finish();
    return copy_;
  }
  SDL_Surface* base() { return base_; }
  // Where the copy differs from the frame: everything drawn since copyOf (once surface()
  // was asked for).
  const FrameDamage& drawn() const { return drawn_; }
  // Where what is drawn over the frame differs from what was over the last copy.
  const FrameDamage& drawingChanged() const { return drawingChanged_; }

  // Darkens r (shadedPixel) and outlines it: a box the frame shows through.
  void shade(Rect r);
  // Fills r with one colour.
  void fill(Rect r, ColourRef colour);
  // GBK text inside r, wrapped and cut as the game's text is.
  void text(Rect r, std::string_view gbk, int height, ColourRef colour, unsigned format = 0);
  // The same for the overlays' own words, written in UTF-8.
  void words(Rect r, std::string_view utf8, int height, ColourRef colour, unsigned format = 0);

 private:
  // One thing drawn over the frame, as asked for.
  struct Drawing {
    enum class Kind { Shade, Fill, Text } kind;
    Rect r;  // nothing is drawn outside it
    ColourRef colour = 0;
    std::string gbk;
    int height = 0;
    unsigned format = 0;
    bool operator==(const Drawing&) const = default;
  };
  void ask(Drawing drawing);
  void draw(const Drawing& drawing);
  void drawShade(Rect r);
  // Brings the copy up to date with what was asked for since copyOf.
  void finish();

  std::unique_ptr<TextPainter> painter_;
  SDL_Surface* base_ = nullptr;  // the frame alone
  SDL_Surface* copy_ = nullptr;  // the frame with what is drawn over it
  std::vector<Drawing> asked_;   // since copyOf
  std::vector<Drawing> onCopy_;  // what copy_ shows over the frame
  bool finished_ = true;
  bool forgetDrawings_ = false;  // nothing on the copy is kept as it is
  FrameDamage drawn_;
  FrameDamage drawingChanged_;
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
