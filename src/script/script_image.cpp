#include "script/script_image.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kEndOfFile = 0xFF;

// Where the reader stands in the double-byte text.
enum class ByteState { CharStart, AfterLead, AfterTrail };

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

  // Lines are copied a run at a time: a run ends at a CR (dropped) or an LF (ends the line),
  // except where that byte is the second byte of a two-byte character.
  std::string line;
  std::size_t runStart = 0;
  ByteState state = ByteState::CharStart;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (state == ByteState::AfterLead) {
      state = ByteState::AfterTrail;
      continue;
    }
    if (b == kCr || b == kLf) {
      line.append(text.data() + runStart, i - runStart);
      runStart = i + 1;
      if (b == kLf) {
        result.lines.push_back(std::move(line));
        line.clear();
      }
      // Only the second byte of a two-byte character is shielded from the line-end tests;
      // the byte after it is an ordinary byte again.
      state = b == kLf ? ByteState::CharStart : state;
      continue;
    }
    state = (b >= 0x81 && b <= 0xFE) ? ByteState::AfterLead : ByteState::CharStart;
  }
  line.append(text.data() + runStart, text.size() - runStart);
  result.lines.push_back(std::move(line));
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
