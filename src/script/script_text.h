#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// The helpers with which the script engine cuts its lines apart. Script text is GBK bytes.

// Index of the first byte c in text, or -1. Bytes 0x81..0x9F and 0xE0..0xFC open a two-byte
// character whose second byte is never compared; every other byte (0xA0..0xDF, 0xFD..0xFF too)
// counts as a single byte.
std::ptrdiff_t findChar(std::string_view text, char c);

// Like findChar, but starts walking at `from`, which must be the start of a character.
std::ptrdiff_t findCharFrom(std::string_view text, char c, std::size_t from);

// Returns the part of source before the first c (by findChar) and leaves only the part after
// it in source; without a c, returns all of source and leaves it empty.
std::string takeHead(std::string& source, char c);

// "A line begins with X": a plain byte comparison at index 0.
inline bool beginsWith(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word;
}

// Everything after the first space (0x20), further spaces included; empty without a space.
std::string_view textAfterFirstSpace(std::string_view line);

// The decimal number at the start of text: white space skipped, an optional sign, then digits
// up to the first non-digit. No digits give 0; a number beyond 32 bits saturates.
std::int32_t numberValue(std::string_view text);

}  // namespace orvane
