#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvane::assetgen {

// Scripts and maps are written in UTF-8 by the team and stored in GBK for the game.
struct Conversion {
  std::string gbk;                    // LF-separated lines, no marker
  std::vector<std::string> problems;  // "line N: what is wrong", editor line numbers
  bool ok() const { return problems.empty(); }
};

// Every line must convert to GBK exactly and must not end in blanks (they would become part of
// a label or file name). A UTF-8 byte-order mark is dropped, CR LF is read as LF.
Conversion convertScriptSource(std::string_view utf8);
// Map files also need a line end after the last line, lines the game can read in one piece and
// enemy names that fit the 40-byte name field.
Conversion convertMapSource(std::string_view utf8);

// The game finds separators in script text with its own scan, which treats 0xA0..0xDF and
// 0xFD..0xFF as single bytes. After some characters that scan swallows the next byte; a
// separator there is lost. Returns the problems of one GBK line, or nothing.
std::vector<std::string> separatorProblems(std::string_view gbkLine);

// A line starting with '@' that would be read as a macro definition although it was written as
// a text (its name holds an '@', or it has no '='): the problem, or "".
std::string_view lostTextProblem(std::string_view gbkLine);

// The stored file: '#' and the text, or a scrambling marker and the complement of every byte.
std::string storedScript(std::string_view gbkText, bool scrambled);

}  // namespace orvane::assetgen
