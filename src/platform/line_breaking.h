#pragma once
#include <optional>
#include <string_view>

namespace orvane {

// How text boxes break their lines. Original: before or after any two-byte character, as the
// game always did. Chinese: the same, but no line begins with closing punctuation and none
// ends with opening punctuation.
enum class LineBreaking { Original, Chinese };

// "original" or "chinese", as the settings file and the command line spell them.
std::string_view lineBreakingName(LineBreaking mode);
std::optional<LineBreaking> parseLineBreaking(std::string_view name);

}  // namespace orvane
