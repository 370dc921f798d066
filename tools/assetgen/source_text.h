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

// Which scene plays a script, for the lint's reading of it.
enum class ScriptKind { Story, Interlude, Roll };

// Every line must convert to GBK exactly and must not end in blanks (they would become part of
// a label or file name). A UTF-8 byte-order mark is dropped, CR LF is read as LF. The errors of
// the authors' lint (orvane-tool lint) are problems too: separators the game does not see,
// lines starting with '@' that read as text, jumps to missing labels and the rest.
Conversion convertScriptSource(std::string_view utf8, ScriptKind kind = ScriptKind::Story);
// Map files also need a line end after the last line, lines the game can read in one piece and
// enemy names that fit the 40-byte name field.
Conversion convertMapSource(std::string_view utf8);

// The stored file: '#' and the text, or a scrambling marker and the complement of every byte.
std::string storedScript(std::string_view gbkText, bool scrambled);

}  // namespace orvane::assetgen
