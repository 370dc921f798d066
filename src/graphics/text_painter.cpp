#include "graphics/text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "graphics/cjk_punctuation.h"
#include "graphics/text_layout.h"
#include "platform/gbk.h"

namespace orvane {

namespace {

// Heights the game could ask for; anything else draws nothing.
constexpr int maxTextHeight = 512;
// A face keeps at most this many glyphs; past it the cache starts again.
constexpr std::size_t maxCachedGlyphs = 8192;

// SimHei puts its baseline at 22/26 of the cell; other faces are moved to match.
int baselineFor(int height) { return height * 22 / 26; }

}  // namespace

TextPainter::TextPainter() = default;

TextPainter::TextPainter(FontLocation face) : located_(true), location_(std::move(face)) {
  if (TTF_Init() == 0) ttfStarted_ = true;
}

TextPainter::~TextPainter() {
  for (auto& entry : faces_) {
    if (entry.second.font != nullptr) TTF_CloseFont(entry.second.font);
  }
  if (ttfStarted_) TTF_Quit();
}

bool TextPainter::ensureLocated() {
  if (!located_) {
    located_ = true;
    location_ = locateGameFont();
    if (!location_) {
      std::fprintf(stderr, "orvane: no font for the game's text (SimHei or WenQuanYi Zen Hei)\n");
    } else if (TTF_Init() == 0) {
      ttfStarted_ = true;
    } else {
      std::fprintf(stderr, "orvane: SDL_ttf: %s\n", TTF_GetError());
    }
  }
  return location_.has_value() && ttfStarted_;
}

bool TextPainter::fontAvailable() { return face(26, true) != nullptr; }

TextPainter::Face* TextPainter::face(int height, bool bold) {
  if (height <= 0 || height > maxTextHeight || !ensureLocated()) return nullptr;
  auto key = std::make_pair(height, bold);
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    Face made;
    // A point size at 72 dpi is a pixel em: two-byte characters are `height` pixels wide.
    made.font = TTF_OpenFontIndex(location_->path.c_str(), height, location_->faceIndex);
    if (made.font == nullptr) {
      std::fprintf(stderr, "orvane: %s: %s\n", location_->path.c_str(), TTF_GetError());
    } else {
      // Bold is not FreeType's emboldening, which fills the small enclosed strokes of a
      // 26-pixel character: the regular glyph is drawn twice, the second time one pixel to
      // the right, as the game's text always looked on a face without a bold weight.
      TTF_SetFontStyle(made.font, TTF_STYLE_NORMAL);
      TTF_SetFontHinting(made.font, TTF_HINTING_MONO);
      made.doubleStrike = bold;
      made.cell = height / 2 * 2;
      made.baselineShift = baselineFor(height) - TTF_FontAscent(made.font);
    }
    it = faces_.emplace(key, std::move(made)).first;
  }
  return it->second.font != nullptr ? &it->second : nullptr;
}

const TextPainter::Glyph& TextPainter::glyph(Face& f, std::string_view bytes) {
  std::uint32_t code = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() == 2) code = (code << 8) | static_cast<unsigned char>(bytes[1]);
  auto it = f.glyphs.find(code);
  if (it != f.glyphs.end()) return it->second;
  if (f.glyphs.size() >= maxCachedGlyphs) f.glyphs.clear();

  Glyph made;
  std::string utf8 = gbkToUtf8(bytes);
  SDL_Surface* rendered = nullptr;
  if (!utf8.empty() && utf8 != " ") {
    rendered = TTF_RenderUTF8_Solid(f.font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  }
  // A full-width mark that the face draws as a narrow Western glyph sits where a full-width
  // face puts it: an opening mark at the right of its cell, a closing one at the left.
  int shiftX = 0;
  if (punctuationSide(bytes) == PunctuationSide::Opening) {
    int advance = 0;
    if (TTF_SizeUTF8(f.font, utf8.c_str(), &advance, nullptr) == 0 && advance * 2 <= f.cell) {
      shiftX = f.cell - advance;
    }
  }
  if (rendered != nullptr && rendered->format->BytesPerPixel == 1 && SDL_LockSurface(rendered) == 0) {
    // Rows of inked pixels become spans; a span repeating the one above it (a vertical
    // stroke) is merged into it.
    std::vector<std::size_t> open;  // spans that reached the previous row
    for (int y = 0; y < rendered->h; ++y) {
      const auto* row = static_cast<const Uint8*>(rendered->pixels) + y * rendered->pitch;
      std::vector<std::size_t> nowOpen;
      for (int x = 0; x < rendered->w;) {
        if (row[x] == 0) {
          ++x;
          continue;
        }
        int start = x;
        while (x < rendered->w && row[x] != 0) ++x;
        auto sy = static_cast<std::int16_t>(y + f.baselineShift);
        auto sx = static_cast<std::int16_t>(start + shiftX);
        // Double striking one pixel to the right widens every run by that pixel.
        auto sw = static_cast<std::int16_t>(x - start + (f.doubleStrike ? 1 : 0));
        auto merged = std::find_if(open.begin(), open.end(), [&](std::size_t k) {
          return made.spans[k].x == sx && made.spans[k].w == sw;
        });
        if (merged != open.end()) {
          ++made.spans[*merged].h;
          nowOpen.push_back(*merged);
        } else {
          made.spans.push_back(Span{sx, sy, sw, 1});
          nowOpen.push_back(made.spans.size() - 1);
        }
      }
      open.swap(nowOpen);
    }
    SDL_UnlockSurface(rendered);
  }
  if (rendered != nullptr) SDL_FreeSurface(rendered);
  return f.glyphs.emplace(code, std::move(made)).first->second;
}

void TextPainter::draw(SDL_Surface* target, Rect r, std::string_view text, int height,
                       ColourRef colour, bool bold, unsigned format) {
  if (target == nullptr || text.empty() || r.width() <= 0 || r.height() <= 0) return;
  Face* f = face(height, bold);
  if (f == nullptr) return;

  SDL_Rect area{r.left, r.top, r.width(), r.height()};
  SDL_Rect targetClip;
  SDL_GetClipRect(target, &targetClip);  // the whole surface unless a caller cut it
  SDL_Rect clip;
  if (!SDL_IntersectRect(&area, &targetClip, &clip)) return;

  const int halfCell = height / 2;
  std::vector<TextLine> lines = layoutText(text, r.width(), halfCell, breaking_);
  scratch_.clear();
  int lineTop = r.top;
  for (const TextLine& line : lines) {
    if (lineTop >= r.bottom) break;  // the rest is below the box
    int penX = (format & DT_CENTER) ? (r.left + r.right - line.width) / 2 : r.left;
    for (std::size_t i = line.begin; i < line.end;) {
      GbkChar ch = gbkCharAt(text, i);
      if (ch.halfCells > 0) {
        const Glyph& g = glyph(*f, text.substr(i, ch.length));
        for (const Span& s : g.spans) {
          scratch_.push_back(SDL_Rect{penX + s.x, lineTop + s.y, s.w, s.h});
        }
        penX += ch.halfCells * halfCell;
      }
      i += ch.length;
    }
    lineTop += height;
  }
  if (scratch_.empty()) return;

  Uint32 pixel = SDL_MapRGB(target->format, static_cast<Uint8>(redOf(colour)),
                            static_cast<Uint8>(greenOf(colour)), static_cast<Uint8>(blueOf(colour)));
  if (target->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target)) {
    SDL_Rect oldClip;
    SDL_GetClipRect(target, &oldClip);
    SDL_SetClipRect(target, &clip);
    SDL_FillRects(target, scratch_.data(), static_cast<int>(scratch_.size()), pixel);
    SDL_SetClipRect(target, &oldClip);
    return;
  }
  // Glyph spans are a few pixels each: filled directly, as a call per span costs more than
  // the span.
  for (const SDL_Rect& span : scratch_) {
    SDL_Rect part;
    if (!SDL_IntersectRect(&span, &clip, &part)) continue;
    auto* row = static_cast<Uint8*>(target->pixels) + part.y * target->pitch;
    for (int y = 0; y < part.h; ++y, row += target->pitch) {
      std::fill_n(reinterpret_cast<Uint32*>(row) + part.x, part.w, pixel);
    }
  }
}

}  // namespace orvane
