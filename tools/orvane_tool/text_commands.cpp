/*
 * Converts script text between UTF-8 and GBK, and scripts between their plain and scrambled forms,
 * all in memory. Each conversion is checked by converting back, and text that would be altered is
 * refused rather than written damaged. The two text functions report every bad line by number; the
 * two script functions stop at the first problem and explain it in why. The script functions use
 * the same line check, run on the text without its marker byte.
 */
#include "text_commands.h"

#include <algorithm>

#include "platform/gbk.h"
#include "script/script_image.h"

namespace orvane::tool {

namespace {

// Converts line by line (LF kept), noting every line whose text does not come back unchanged.
template <typename Convert, typename Back>
std::optional<std::string> convertLines(std::string_view text, std::vector<int>& badLines, Convert convert, Back back) {
  std::string out;
  // Room for growth by half, as when two-byte GBK characters become three bytes in UTF-8.
  out.reserve(text.size() + text.size() / 2);
  std::size_t start = 0;
  // No condition here, because the piece after the last LF must be converted too. Text that ends
  // in LF has an empty last piece, so no extra LF is added.
  for (int line = 1;; ++line) {
    const std::size_t end = text.find('\n', start);
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string converted = convert(piece);
    if (piece.find('\0') != std::string_view::npos || back(converted) != piece) badLines.push_back(line);
    out += converted;
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  // Bad lines do not stop the loop, so the caller gets them all. badLines must be empty on entry,
  // or good text would be refused as well.
  if (!badLines.empty()) return std::nullopt;
  return out;
}

// Whether text (no marker) is GBK text a script may hold: converts both ways, no NUL.
int firstBadLine(std::string_view text) {
  std::vector<int> bad;
  convertLines(text, bad, [](std::string_view s) { return gbkToUtf8(s); }, [](std::string_view s) { return utf8ToGbk(s); });
  // Lines count from 1, so 0 is free to mean that none is bad.
  return bad.empty() ? 0 : bad.front();
}

}  // namespace

std::optional<std::string> encodeText(std::string_view utf8, std::vector<int>& badLines) {
  // A UTF-8 byte order mark is dropped, so that it does not count as part of the first line.
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  return convertLines(utf8, badLines, [](std::string_view s) { return utf8ToGbk(s); },
                      [](std::string_view s) { return gbkToUtf8(s); });
}

std::optional<std::string> decodeText(std::string_view gbk, std::vector<int>& badLines) {
  return convertLines(gbk, badLines, [](std::string_view s) { return gbkToUtf8(s); },
                      [](std::string_view s) { return utf8ToGbk(s); });
}

std::optional<std::string> scrambleScript(std::string_view plain, std::string& why) {
  if (plain.empty() || static_cast<unsigned char>(plain[0]) != kPlainScriptMarker) {
    why = "is not a plain script (its first byte is not '#'); is it scrambled already?";
    return std::nullopt;
  }
  const std::string_view text = plain.substr(1);
  // Looked for before the GBK check, which would also refuse a NUL but could not give this reason.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
    why = "line " + std::to_string(line) + " holds a NUL byte, which a scrambled file cannot store (it ends the file)";
    return std::nullopt;
  }
  if (int line = firstBadLine(text)) {
    why = "line " + std::to_string(line) + " holds bytes that are not GBK text; not a script";
    return std::nullopt;
  }
  return scrambleScriptText(text);
}

std::optional<std::string> unscrambleScript(std::string_view scrambled, std::string& why) {
  if (scrambled.empty() || static_cast<unsigned char>(scrambled[0]) == kPlainScriptMarker) {
    why = "is a plain script (its first byte is '#'), not a scrambled one";
    return std::nullopt;
  }
  std::string plain(1, static_cast<char>(kPlainScriptMarker));
  plain.reserve(scrambled.size());
  // Starts at 1 because the first stored byte is not text; the plain marker already stands in its
  // place.
  for (std::size_t i = 1; i < scrambled.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(scrambled[i]);
    if (b == 0xFF) {
      // Counted from 1 for the reader, so index 4 is reported as byte 5.
      why = "byte " + std::to_string(i + 1) + " of " + std::to_string(scrambled.size()) +
            " ends the file for the game (a stored 0xFF); the file is damaged or not a script";
      return std::nullopt;
    }
    plain.push_back(static_cast<char>(scrambleScriptByte(b)));
  }
  // Bytes from some other kind of file can pass the loop above, so the result must also prove to
  // be GBK text. The marker is left out of the check.
  if (int line = firstBadLine(std::string_view(plain).substr(1))) {
    why = "does not unscramble to GBK text (line " + std::to_string(line) + "); not a scrambled script";
    return std::nullopt;
  }
  return plain;
}

}  // namespace orvane::tool
