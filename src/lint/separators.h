#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvane::lint {

// A separator that the game's scan misses, or a byte it takes for one.
struct SeparatorProblem {
  bool hidden = false;  // true: a real separator is not seen (E010); false: a false one (E011)
  std::size_t byte = 0;
  std::string message;
};

// The game finds separators in script text with its own scan (findChar), which treats
// 0xA0..0xDF and 0xFD..0xFF as single bytes. After some characters that scan swallows the next
// byte; a separator there is lost. Which separators matter depends on the kind of line:
// '@' everywhere, ',' in #SEL, #S, #IF and #LAY lines, the speaker's space, a macro's '='.
std::vector<SeparatorProblem> separatorProblems(std::string_view gbkLine);

// A line starting with '@' that the game reads as a macro definition although it was written
// as a text (its name holds an '@', or it has no '='): the message, or "".
std::string_view lostTextProblem(std::string_view gbkLine);

}  // namespace orvane::lint
