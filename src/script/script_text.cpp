#include "script/script_text.h"

#include <limits>

namespace orvane {

namespace {

// The lead bytes of the separator search. Narrower than the file reader's 0x81..0xFE on
// purpose: the half-width range 0xA0..0xDF counts as single bytes here.
bool opensDoubleByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool isBlank(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

}  // namespace

std::ptrdiff_t findCharFrom(std::string_view text, char c, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (opensDoubleByte(static_cast<unsigned char>(text[i]))) {
      ++i;  // the second byte is part of the character
      continue;
    }
    if (text[i] == c) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

std::ptrdiff_t findChar(std::string_view text, char c) { return findCharFrom(text, c, 0); }

std::string takeHead(std::string& source, char c) {
  std::ptrdiff_t at = findChar(source, c);
  if (at < 0) {
    std::string all;
    all.swap(source);
    return all;
  }
  std::string head = source.substr(0, static_cast<std::size_t>(at));
  source.erase(0, static_cast<std::size_t>(at) + 1);
  return head;
}

std::string_view textAfterFirstSpace(std::string_view line) {
  std::size_t at = line.find(' ');
  if (at == std::string_view::npos) return {};
  return line.substr(at + 1);
}

std::int32_t numberValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) magnitude = kLimit;  // saturate; keeps the product in range
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace orvane
