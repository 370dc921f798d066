#include "graphics/text_layout.h"

#include <algorithm>

#include "graphics/cjk_punctuation.h"
#include "platform/gbk.h"

namespace orvane {

namespace {

bool isGbkTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

bool isLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

}  // namespace

GbkChar gbkCharAt(std::string_view text, std::size_t offset) {
  auto c = static_cast<unsigned char>(text[offset]);
  if (c < 0x80) return {offset, 1, 1};
  if (isGbkLead(c) && offset + 1 < text.size() &&
      isGbkTrail(static_cast<unsigned char>(text[offset + 1]))) {
    return {offset, 2, 2};
  }
  // 0x80, 0xFF, or a lead byte without its trail byte: not a character.
  return {offset, 1, 0};
}

std::vector<TextLine> layoutText(std::string_view text, int maxWidth, int halfCell, LineBreaking breaking) {
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<TextLine> lines;
  const std::size_t n = text.size();

  auto finish = [&](std::size_t begin, std::size_t end) {
    while (end > begin && text[end - 1] == ' ') --end;
    TextLine line{begin, end, 0};
    for (std::size_t i = begin; i < end;) {
      GbkChar ch = gbkCharAt(text, i);
      line.width += ch.halfCells * halfCell;
      i += ch.length;
    }
    lines.push_back(line);
  };
  auto skipSpaces = [&](std::size_t i) {
    while (i < n && text[i] == ' ') ++i;
    return i;
  };

  // Where each character of the current line starts, for moving a break back.
  std::vector<std::size_t> starts;
  auto sideAt = [&](std::size_t at) {
    const GbkChar ch = gbkCharAt(text, at);
    return punctuationSide(text.substr(at, ch.length));
  };
  // A break between two characters at `at`, moved back as Chinese typesetting wants it.
  auto kept = [&](std::size_t lineStart, std::size_t at) {
    if (breaking != LineBreaking::Chinese) return at;
    std::size_t moved = at;
    for (;;) {
      auto before = std::lower_bound(starts.begin(), starts.end(), moved);
      if (before == starts.begin()) return at;
      const std::size_t previous = *(before - 1);
      const bool forbidden = (moved < n && sideAt(moved) == PunctuationSide::Closing) ||
                             sideAt(previous) == PunctuationSide::Opening;
      if (!forbidden) return moved;
      if (previous <= lineStart) return at;  // the line would be left empty
      moved = previous;
    }
  };

  std::size_t pos = 0;
  while (pos < n) {
    const std::size_t lineStart = pos;
    starts.clear();
    int width = 0;
    bool haveBreak = false;
    std::size_t breakEnd = 0, breakNext = 0;  // the last place this line may end
    bool prevWide = false;
    std::size_t i = pos;
    bool broke = false;
    while (i < n) {
      auto c = static_cast<unsigned char>(text[i]);
      if (isLineEnd(c)) {
        finish(lineStart, i);
        pos = i + 1;
        if (c == '\r' && pos < n && text[pos] == '\n') ++pos;
        broke = true;
        break;
      }
      GbkChar ch = gbkCharAt(text, i);
      bool wide = ch.length == 2;
      int w = ch.halfCells * halfCell;
      if (width + w > maxWidth && i > lineStart && w > 0) {
        if (c == ' ') {
          finish(lineStart, i);
          pos = skipSpaces(i);
          // NOLINTNEXTLINE(bugprone-branch-clone): breaks as a long word does, for another reason
        } else if (wide || prevWide) {
          pos = kept(lineStart, i);
          finish(lineStart, pos);
        } else if (haveBreak) {
          pos = breakEnd == breakNext ? kept(lineStart, breakEnd) : breakNext;
          finish(lineStart, breakEnd == breakNext ? pos : breakEnd);
        } else {
          finish(lineStart, i);  // a word longer than the line
          pos = i;
        }
        broke = true;
        break;
      }
      if (c == ' ') {
        std::size_t runEnd = skipSpaces(i);
        haveBreak = true;
        breakEnd = i;
        breakNext = runEnd;
        width += static_cast<int>(runEnd - i) * halfCell;
        // Spaces never force a break of their own: an overflow inside the run ends the line
        // at the run's start.
        if (width > maxWidth) {
          finish(lineStart, i);
          pos = runEnd;
          broke = true;
          break;
        }
        i = runEnd;
        prevWide = false;
        continue;
      }
      if ((wide || prevWide) && i > lineStart) {
        haveBreak = true;
        breakEnd = i;
        breakNext = i;
      }
      starts.push_back(i);
      width += w;
      i += ch.length;
      if (w > 0) prevWide = wide;
    }
    if (!broke) {
      finish(lineStart, n);
      pos = n;
    }
  }
  return lines;
}

}  // namespace orvane
