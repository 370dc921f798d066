#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lint/diagnostics.h"

namespace orvane::lint {

struct LintResult {
  std::vector<Diagnostic> diagnostics;
  int errors = 0;
  int warnings = 0;
};

// A whole data folder: SIN\main.sin as the story, rep.sin and kaiwa.sin as interludes, the
// rolls and maps the story names, then every other script under SIN and map under MAP.
// A zip campaign is linted the same way, read in place.
LintResult lintDataFolder(const std::filesystem::path& dataDir);

// Single files: ".sin" files as scripts (main.sin as the story, rep.sin and kaiwa.sin as
// interludes, others as rolls), "MAP*.DAT" files as maps. Named files are looked for in
// `dataDir`, or in the folder above the file's SIN or MAP folder; without either, not at all.
LintResult lintFiles(const std::vector<std::filesystem::path>& files,
                     const std::optional<std::filesystem::path>& dataDir);

// "file:line: error: message [E001]" lines.
std::string formatText(const LintResult& result);
// "0 errors, 0 warnings": the closing line of the text form.
std::string formatCounts(const LintResult& result);
// {"diagnostics": [{"file", "line", "severity", "code", "message"}...], "errors", "warnings"}.
std::string formatJson(const LintResult& result);

}  // namespace orvane::lint
