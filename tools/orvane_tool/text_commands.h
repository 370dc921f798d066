#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::tool {

// UTF-8 text to the game's GBK (a UTF-8 byte-order mark is dropped). Nullopt when a line holds
// what GBK cannot (or invalid UTF-8, or a NUL byte); `badLines` then lists them from 1.
std::optional<std::string> encodeText(std::string_view utf8, std::vector<int>& badLines);
// GBK to UTF-8; nullopt when a line holds bytes that are not GBK text (or a NUL byte).
std::optional<std::string> decodeText(std::string_view gbk, std::vector<int>& badLines);

// A plain stored script ('#' and GBK text) to its scrambled form, and back. Nullopt with the
// reason when the input is not of that kind.
std::optional<std::string> scrambleScript(std::string_view plain, std::string& why);
std::optional<std::string> unscrambleScript(std::string_view scrambled, std::string& why);

}  // namespace orvane::tool
