/*
 * Gathers the findings of one file, drops those a directive allows and caps the number kept per
 * code. Directives have to be read before add() is called for the lines they cover. finish() hands
 * the list over, so it is the last call on a report.
 */
#include "lint/diagnostics.h"

#include <algorithm>
#include <sstream>

namespace orvane::lint {

namespace {
constexpr std::string_view kDirective = "## lint: allow";
}

bool isLintDirective(std::string_view line) { return line.substr(0, kDirective.size()) == kDirective; }

void FileReport::readAllowances(const std::vector<std::string>& lines, int firstLine) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!isLintDirective(lines[i])) continue;
    std::string rest = lines[i].substr(kDirective.size());
    std::replace(rest.begin(), rest.end(), ',', ' ');
    std::istringstream words(rest);
    std::string code;
    while (words >> code) allowed_[static_cast<int>(i) + firstLine + 1].insert(code);
  }
}

void FileReport::add(int line, std::string_view code, std::string message) {
  auto allowed = allowed_.find(line);
  if (allowed != allowed_.end() && allowed->second.count(std::string(code))) return;
  const CodeInfo* info = findCode(code);
  // Silenced findings returned above, so they do not use up the limit; findings past it are still
  // counted for the summary.
  int& count = counts_[std::string(code)];
  if (++count > kMaxPerCode) return;
  diagnostics_.push_back({file_, line, std::string(code), info ? info->severity : Severity::Error, std::move(message)});
}

std::vector<Diagnostic> FileReport::finish() {
  std::stable_sort(diagnostics_.begin(), diagnostics_.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  for (const auto& [code, count] : counts_) {
    if (count <= kMaxPerCode) continue;
    const CodeInfo* info = findCode(code);
    diagnostics_.push_back({file_, 0, code, info ? info->severity : Severity::Error,
                            std::to_string(count - kMaxPerCode) + " more like this in the file"});
  }
  return std::move(diagnostics_);
}

}  // namespace orvane::lint
