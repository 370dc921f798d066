#include "lint/separators.h"

#include "platform/gbk.h"
#include "script/script_text.h"

namespace orvane::lint {

std::vector<SeparatorProblem> separatorProblems(std::string_view line) {
  std::string separators = "@";
  if (beginsWith(line, "#SEL") || beginsWith(line, "#S") || beginsWith(line, "#IF") || beginsWith(line, "#LAY"))
    separators += ',';
  if (beginsWith(line, "'")) separators += ' ';
  if (beginsWith(line, "@")) separators += '=';

  const std::size_t n = line.size();
  std::vector<bool> single(n, false);  // true single bytes, by GBK
  for (std::size_t i = 0; i < n;) {
    if (isGbkLead(static_cast<unsigned char>(line[i])) && i + 1 < n) {
      i += 2;
    } else {
      single[i++] = true;
    }
  }
  // The bytes the game's scan compares: where findChar, walking from the start, stands on a
  // byte of its own. Asking it for the byte itself from each position keeps its rule in one
  // place; the scan runs once per separator kind.
  std::vector<bool> scanned(n, false);
  for (char c : separators) {
    for (std::ptrdiff_t at = findChar(line, c); at >= 0; at = findCharFrom(line, c, static_cast<std::size_t>(at) + 1))
      scanned[static_cast<std::size_t>(at)] = true;
  }
  // The speaker and a macro's name end at the first space or '=' only; later ones are text.
  const std::string firstOnly = " =";
  std::string seen;
  std::vector<SeparatorProblem> problems;
  for (std::size_t i = 0; i < n; ++i) {
    if (separators.find(line[i]) == std::string::npos) continue;
    if (firstOnly.find(line[i]) != std::string::npos && single[i]) {
      if (seen.find(line[i]) != std::string::npos) continue;
      seen += line[i];
    }
    const std::string shown = line[i] == ' ' ? "space" : std::string("'") + line[i] + "'";
    if (single[i] && !scanned[i]) {
      problems.push_back({true, i,
                          "the game does not see the " + shown + " at byte " + std::to_string(i + 1) +
                              ": the character before it hides it; put another character (e.g. ?) in between"});
    } else if (!single[i] && scanned[i]) {
      problems.push_back({false, i - 1,
                          "the two-byte character at byte " + std::to_string(i) + " reads as " + shown +
                              " to the game; reword"});
    }
  }
  return problems;
}

std::string_view lostTextProblem(std::string_view line) {
  // A real definition names its macro before an '='; a text that opens with a reference
  // ("@FOE@ appears") has an '@' in that name, or no '=' at all, and would silently vanish.
  if (!beginsWith(line, "@")) return {};
  for (std::size_t i = 1; i < line.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(line[i]);
    if (b == '=') return {};
    if (b == '@') break;
    if (isGbkLead(b)) ++i;
  }
  return "a line starting with '@' defines a macro and is never shown; this one reads as text: "
         "start it with another character";
}

}  // namespace orvane::lint
