#include "script/script_image.h"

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

  std::string line;
  ByteState state = ByteState::CharStart;
  for (std::size_t i = 1; i < image.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(image[i]);
    if (b == kEndOfFile) break;  // tested on the stored byte
    if (result.scrambled) b = scrambleScriptByte(b);
    // Only the second byte of a two-byte character is shielded from the line-end tests; the
    // byte after it is an ordinary byte again, so a line may end right after such a character.
    if (state != ByteState::AfterLead) {
      if (b == kCr) continue;
      if (b == kLf) {
        result.lines.push_back(std::move(line));
        line.clear();
        state = ByteState::CharStart;
        continue;
      }
    }
    if (state == ByteState::AfterTrail) {
      state = ByteState::CharStart;
    } else if (state == ByteState::AfterLead) {
      state = ByteState::AfterTrail;
    }
    if (state == ByteState::CharStart && b >= 0x81 && b <= 0xFE) state = ByteState::AfterLead;
    line.push_back(static_cast<char>(b));
  }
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
