#include "script/script_image.h"

#include <algorithm>
#include <cstring>

namespace orvane {

namespace {

constexpr char kCr = 0x0D;
constexpr char kLf = 0x0A;
constexpr unsigned char kEndOfFile = 0xFF;

bool opensTwoBytes(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

// Whether the byte at `at` is the second byte of a two-byte character. Every byte outside
// 0x81..0xFE ends a character, so the bytes 0x81..0xFE just before `at` start on a character
// boundary and pair up from there: an odd number of them leaves `at` as a second byte.
bool isSecondByte(std::string_view text, std::size_t at) {
  std::size_t run = 0;
  while (run < at && opensTwoBytes(text[at - 1 - run])) ++run;
  return run % 2 == 1;
}

// text[from, to) as a line: CRs dropped, except a CR that is the second byte of a character.
std::string lineAt(std::string_view text, std::size_t from, std::size_t to) {
  const char* data = text.data();
  const void* cr = std::memchr(data + from, kCr, to - from);
  if (cr == nullptr) return std::string(data + from, to - from);
  std::string line;
  line.reserve(to - from);
  while (cr != nullptr) {
    const auto at = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    line.append(data + from, at - from + (isSecondByte(text, at) ? 1 : 0));
    from = at + 1;
    cr = std::memchr(data + from, kCr, to - from);
  }
  line.append(data + from, to - from);
  return line;
}

}  // namespace

ScriptImageText decodeScriptImage(std::string_view image) {
  ScriptImageText result;
  // An empty file has no marker and counts as scrambled.
  result.scrambled = image.empty() || static_cast<unsigned char>(image[0]) != kPlainScriptMarker;

  // The text ends at the first stored end-of-file byte; a scrambled text is unscrambled first.
  std::string_view text = image.empty() ? image : image.substr(1);
  text = text.substr(0, std::min(text.size(), text.find(static_cast<char>(kEndOfFile))));
  std::string unscrambled;
  if (result.scrambled) {
    unscrambled.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      unscrambled[i] = static_cast<char>(scrambleScriptByte(static_cast<unsigned char>(text[i])));
    }
    text = unscrambled;
  }
  result.lines.reserve(text.size() / 24 + 2);

  // An LF ends a line unless it is the second byte of a two-byte character, which keeps it.
  const char* data = text.data();
  std::size_t lineStart = 0;
  for (std::size_t from = 0; from < text.size();) {
    const void* lf = std::memchr(data + from, kLf, text.size() - from);
    if (lf == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
    from = at + 1;
    if (isSecondByte(text, at)) continue;
    result.lines.push_back(lineAt(text, lineStart, at));
    lineStart = from;
  }
  // The piece after the last line end is a line too, even when empty.
  result.lines.push_back(lineAt(text, lineStart, text.size()));
  // Line 0 is kept whatever the first read reported, and the read that meets the end adds its
  // line as well: a text without any line end still has an empty line 1.
  if (result.lines.size() < 2) result.lines.emplace_back();
  return result;
}

std::optional<std::string> scrambleScriptText(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  std::string image;
  image.reserve(text.size() + 1);
  image.push_back(static_cast<char>(kScrambledScriptMarker));
  for (char c : text) image.push_back(static_cast<char>(scrambleScriptByte(static_cast<unsigned char>(c))));
  return image;
}

}  // namespace orvane
