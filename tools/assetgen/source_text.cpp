#include "source_text.h"

#include <cstdint>

#include "lint/map_lint.h"
#include "lint/script_lint.h"
#include "platform/gbk.h"
#include "script/script.h"

namespace orvane::assetgen {

namespace {

constexpr unsigned char kPlainMarker = '#';
// Any byte but '#' marks a scrambled file; this is '#' complemented, as the game writes it.
constexpr unsigned char kScrambledMarker = 0x23 ^ 0xFF;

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

// Converts each line and checks the rules common to scripts and maps.
Conversion convertLines(std::string_view utf8) {
  Conversion c;
  std::string text = withoutCarriageReturns(utf8);
  std::vector<std::string_view> lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    std::string gbk = utf8ToGbk(line);
    if (gbkToUtf8(gbk) != line) report(c, i, "text that GBK cannot hold (or is not UTF-8)");
    if (gbk.find('\0') != std::string::npos) report(c, i, "a NUL byte");
    if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) report(c, i, "blanks at the end of the line");
    if (i > 0) c.gbk += '\n';
    c.gbk += gbk;
  }
  return c;
}

}  // namespace

Conversion convertScriptSource(std::string_view utf8, ScriptKind kind) {
  Conversion c = convertLines(utf8);
  if (!c.ok()) return c;
  // The game's reading of the whole file, through the lint: its errors stop the build. Named
  // files are not looked for here (assets_test lints the finished data folder for that).
  Script script;
  script.loadImage(storedScript(c.gbk, false), "source");
  lint::FileReport report("source");
  report.readAllowances(script.lines(), 1);
  lint::ScriptContext context;
  context.role = kind == ScriptKind::Story ? lint::ScriptRole::Story
                 : kind == ScriptKind::Interlude ? lint::ScriptRole::Interlude
                                                 : lint::ScriptRole::Roll;
  lint::lintScript(script, context, report);
  for (const lint::Diagnostic& d : report.finish()) {
    if (d.severity == lint::Severity::Error)
      c.problems.push_back("line " + std::to_string(d.line) + ": " + d.message + " [" + d.code + "]");
  }
  return c;
}

Conversion convertMapSource(std::string_view utf8) {
  Conversion c = convertLines(utf8);
  // The game skips a last line without a line end.
  if (!c.gbk.empty() && c.gbk.back() != '\n') c.gbk += '\n';
  if (!c.ok()) return c;
  // The lint's errors (lines the reader skips or cuts, units off the grid, long names...);
  // named files are looked for by assets_test.
  lint::FileReport report("source");
  lint::lintMap(std::span(reinterpret_cast<const unsigned char*>(c.gbk.data()), c.gbk.size()), nullptr, report);
  for (const lint::Diagnostic& d : report.finish()) {
    if (d.severity == lint::Severity::Error)
      c.problems.push_back("line " + std::to_string(d.line) + ": " + d.message + " [" + d.code + "]");
  }
  return c;
}

std::string storedScript(std::string_view gbkText, bool scrambled) {
  std::string out;
  out += static_cast<char>(scrambled ? kScrambledMarker : kPlainMarker);
  for (char c : gbkText) out += scrambled ? static_cast<char>(static_cast<unsigned char>(c) ^ 0xFF) : c;
  return out;
}

}  // namespace orvane::assetgen
