#include "source_text.h"

#include <cstdint>

#include "platform/gbk.h"

namespace orvane::assetgen {

namespace {

constexpr unsigned char kPlainMarker = '#';
// Any byte but '#' marks a scrambled file; this is '#' complemented, as the game writes it.
constexpr unsigned char kScrambledMarker = 0x23 ^ 0xFF;
constexpr std::size_t kMapLineLimit = 1023;
constexpr std::size_t kNameLimit = 39;

bool beginsWith(std::string_view line, std::string_view word) { return line.substr(0, word.size()) == word; }

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string withoutCarriageReturns(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

void report(Conversion& c, std::size_t index, const std::string& what) {
  c.problems.push_back("line " + std::to_string(index + 1) + ": " + what);
}

// Converts each line, checks the rules common to scripts and maps and calls `lineRules`.
template <typename LineRules>
Conversion convertLines(std::string_view utf8, LineRules lineRules) {
  Conversion c;
  std::string text = withoutCarriageReturns(utf8);
  std::vector<std::string_view> lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    std::string gbk = utf8ToGbk(line);
    if (gbkToUtf8(gbk) != line) report(c, i, "text that GBK cannot hold (or is not UTF-8)");
    if (gbk.find('\0') != std::string::npos) report(c, i, "a NUL byte");
    if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) report(c, i, "blanks at the end of the line");
    lineRules(c, i, gbk);
    if (i > 0) c.gbk += '\n';
    c.gbk += gbk;
  }
  return c;
}

bool isTwoByteForScan(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

std::vector<std::string> separatorProblems(std::string_view line) {
  // Which separators matter depends on the kind of line.
  std::string separators = "@";
  if (beginsWith(line, "#SEL") || beginsWith(line, "#S") || beginsWith(line, "#IF") || beginsWith(line, "#LAY"))
    separators += ',';
  if (beginsWith(line, "'")) separators += ' ';
  if (beginsWith(line, "@")) separators += '=';

  std::size_t n = line.size();
  std::vector<bool> single(n, false);  // true single bytes, by GBK
  for (std::size_t i = 0; i < n;) {
    if (isGbkLead(static_cast<unsigned char>(line[i])) && i + 1 < n) {
      i += 2;
    } else {
      single[i++] = true;
    }
  }
  std::vector<bool> scanned(n, false);  // bytes the game's scan compares
  for (std::size_t i = 0; i < n;) {
    if (isTwoByteForScan(static_cast<unsigned char>(line[i]))) {
      i += 2;
    } else {
      scanned[i++] = true;
    }
  }
  // The speaker and a macro's name end at the first space or '=' only; later ones are text.
  std::string firstOnly = " =";
  std::string seen;
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < n; ++i) {
    if (separators.find(line[i]) == std::string::npos) continue;
    if (firstOnly.find(line[i]) != std::string::npos && single[i]) {
      if (seen.find(line[i]) != std::string::npos) continue;
      seen += line[i];
    }
    std::string shown = line[i] == ' ' ? "space" : std::string("'") + line[i] + "'";
    if (single[i] && !scanned[i]) {
      problems.push_back("the game does not see the " + shown + " at byte " + std::to_string(i) +
                         ": the character before it hides it; put another character in between");
    } else if (!single[i] && scanned[i]) {
      problems.push_back("a two-byte character at byte " + std::to_string(i - 1) + " reads as " + shown +
                         " to the game");
    }
  }
  return problems;
}

std::string_view lostTextProblem(std::string_view line) {
  // The game takes every line that starts with '@' for a macro definition and shows nothing of
  // it. A real definition names its macro before an '='; a text that opens with a reference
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

Conversion convertScriptSource(std::string_view utf8) {
  return convertLines(utf8, [](Conversion& c, std::size_t i, const std::string& gbk) {
    for (const std::string& p : separatorProblems(gbk)) report(c, i, p);
    if (std::string_view lost = lostTextProblem(gbk); !lost.empty()) report(c, i, std::string(lost));
  });
}

Conversion convertMapSource(std::string_view utf8) {
  Conversion c = convertLines(utf8, [](Conversion& line, std::size_t i, const std::string& gbk) {
    if (gbk.size() > kMapLineLimit) report(line, i, "longer than the game reads in one piece (1023 bytes)");
    if (beginsWith(gbk, "ENM=")) {
      std::size_t first = gbk.find(',');
      std::size_t second = first == std::string::npos ? first : gbk.find(',', first + 1);
      if (second != std::string::npos && second - first - 1 > kNameLimit)
        report(line, i, "enemy name longer than 39 bytes");
    }
  });
  // The game skips a last line without a line end.
  if (!c.gbk.empty() && c.gbk.back() != '\n') c.gbk += '\n';
  return c;
}

std::string storedScript(std::string_view gbkText, bool scrambled) {
  std::string out;
  out += static_cast<char>(scrambled ? kScrambledMarker : kPlainMarker);
  for (char c : gbkText) out += scrambled ? static_cast<char>(static_cast<unsigned char>(c) ^ 0xFF) : c;
  return out;
}

}  // namespace orvane::assetgen
