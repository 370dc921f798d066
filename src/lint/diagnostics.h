#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lint/lint_codes.h"

namespace orvane::lint {

// One finding. `line` counts from 1 as an editor shows the file (0: the file as a whole);
// `message` is UTF-8, with the file's GBK text converted.
struct Diagnostic {
  std::string file;
  int line = 0;
  std::string code;
  Severity severity = Severity::Error;
  std::string message;
};

// The findings of one file. Lines "## lint: allow E012 W031" silence those codes on the line
// after them; at most kMaxPerCode findings of one code are kept per file, then one summary.
class FileReport {
 public:
  explicit FileReport(std::string file) : file_(std::move(file)) {}

  // `lines` are the file's lines (GBK); lines[i] is editor line i + firstLine.
  void readAllowances(const std::vector<std::string>& lines, int firstLine);
  void add(int line, std::string_view code, std::string message);
  // The diagnostics in line order, with the summaries of codes cut short.
  std::vector<Diagnostic> finish();

  static constexpr int kMaxPerCode = 20;

 private:
  std::string file_;
  std::map<int, std::set<std::string>> allowed_;
  std::map<std::string, int> counts_;
  std::vector<Diagnostic> diagnostics_;
};

// Whether a line is a lint directive ("## lint: allow ..."), which the checks themselves skip.
bool isLintDirective(std::string_view line);

}  // namespace orvane::lint
