#pragma once
#include <string>
#include <string_view>

namespace orvane {

// Lead byte of a two-byte GBK character.
inline bool isGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// GBK bytes to UTF-8; bytes that are not valid GBK are skipped, never an error.
std::string gbkToUtf8(std::string_view gbk);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isUtf8(std::string_view text);

// UTF-8 to GBK; characters GBK lacks are skipped.
std::string utf8ToGbk(std::string_view utf8);

}  // namespace orvane
