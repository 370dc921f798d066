#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graphics/colour.h"
#include "graphics/font_locator.h"
#include "platform/line_breaking.h"

struct SDL_Surface;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace orvane {

// Draws GBK text with the game's face through SDL_ttf. Glyphs are rendered once per face,
// without smoothing as the game's text always looked, and kept as spans of solid pixels, so
// drawing a line is a handful of fills. Used from the game's one thread.
class TextPainter {
 public:
  // Uses the game's face (locateGameFont), found on first use.
  TextPainter();
  // Uses the given face file instead.
  explicit TextPainter(FontLocation face);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws `text` inside r of the target: height-pixel lines, wrapped as layoutText does,
  // each line left-aligned or centred (DT_CENTER), everything outside r (and the target's
  // clip rectangle) cut off.
  // Without a usable font nothing is drawn.
  void draw(SDL_Surface* target, Rect r, std::string_view text, int height, ColourRef colour,
            bool bold, unsigned format);

  // Whether a face could be opened (opens it on first use).
  bool fontAvailable();

  // How lines are broken from now on (LineBreaking::Original unless set).
  void setLineBreaking(LineBreaking breaking) { breaking_ = breaking; }

 private:
  struct Span {
    std::int16_t x, y, w, h;
  };
  struct Glyph {
    std::vector<Span> spans;
  };
  struct Face {
    TTF_Font* font = nullptr;
    int baselineShift = 0;  // added to the glyph's rows to place its baseline in the cell
    bool doubleStrike = false;  // bold: each run one pixel wider, to the right
    int cell = 0;               // a two-byte character's width in pixels
    std::unordered_map<std::uint32_t, Glyph> glyphs;
  };

  Face* face(int height, bool bold);
  const Glyph& glyph(Face& face, std::string_view bytes);
  bool ensureLocated();

  bool located_ = false;
  bool ttfStarted_ = false;
  std::optional<FontLocation> location_;
  std::map<std::pair<int, bool>, Face> faces_;
  std::vector<SDL_Rect> scratch_;
  LineBreaking breaking_ = LineBreaking::Original;
};

}  // namespace orvane
