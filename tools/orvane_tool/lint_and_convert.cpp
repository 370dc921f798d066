// The lint and the text conversions of orvane-tool.
#include <cctype>
#include <system_error>

#include "lint/data_lint.h"
#include "lint/lint_codes.h"
#include "platform/zip_campaign.h"
#include "script/script.h"
#include "text_commands.h"
#include "tool_commands.h"
#include "tool_files.h"

namespace orvane::tool {

namespace fs = std::filesystem;

namespace {

// A campaign kept as a zip: a file named *.zip (in any case).
bool isCampaignZip(const fs::path& path) {
  // With an error code, a path that cannot be examined counts as no zip instead of throwing.
  std::error_code ec;
  std::string extension = path.extension().string();
  // tolower is undefined for negative values, which a plain char may hold.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".zip" && fs::is_regular_file(path, ec);
}

}  // namespace

// Returns 2 for wrong usage, 1 for an unopenable zip or at least one lint error, and 0 otherwise,
// so warnings alone still pass.
int runLint(const LintOptions& options, std::ostream& out, std::ostream& err) {
  if (options.listCodes) {
    for (const lint::CodeInfo& code : lint::allCodes())
      out << code.code << ' ' << (code.severity == lint::Severity::Error ? "error  " : "warning") << ' ' << code.summary
          << '\n';
    return 0;
  }
  if (options.paths.empty()) {
    err << "orvane-tool lint: name a data folder or script and map files\n";
    return 2;
  }
  std::error_code ec;
  if (options.dataDir && !fs::is_directory(*options.dataDir, ec)) {
    err << *options.dataDir << ": is not a folder\n";
    return 2;
  }
  lint::LintResult result;
  if (options.paths.size() == 1 && isCampaignZip(options.paths[0])) {
    std::string error;
    // Opened here only to report why it fails; the lint takes the path itself.
    if (!ZipCampaign::open(options.paths[0], error)) {
      err << error << '\n';
      return 1;
    }
    result = lint::lintDataFolder(options.paths[0]);
  } else if (options.paths.size() == 1 && fs::is_directory(options.paths[0], ec)) {
    result = lint::lintDataFolder(options.paths[0]);
  } else {
    // Several paths, or a single one that is neither zip nor folder, are linted as files. Only
    // this branch passes the data folder on.
    std::vector<fs::path> files(options.paths.begin(), options.paths.end());
    std::optional<fs::path> data;
    if (options.dataDir) data = *options.dataDir;
    result = lint::lintFiles(files, data);
  }
  if (options.format == "json") {
    out << lint::formatJson(result);
  } else {
    out << lint::formatText(result) << lint::formatCounts(result) << '\n';
  }
  return result.errors > 0 ? 1 : 0;
}

// The whole result is made in memory before any output, so a failed conversion writes nothing.
int runConvert(const std::string& command, const ConvertOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto input = readInput(options.input, Script::kMaxFileBytes, error);
  if (!input) {
    err << error << '\n';
    return 1;
  }
  std::optional<std::string> result;
  if (command == "encode" || command == "decode") {
    std::vector<int> badLines;
    result = command == "encode" ? encodeText(*input, badLines) : decodeText(*input, badLines);
    if (!result) {
      std::string lines;
      // At most 20 line numbers are listed: 23 bad lines show 20 and then "and 3 more".
      for (std::size_t i = 0; i < badLines.size() && i < 20; ++i) lines += (i ? ", " : "") + std::to_string(badLines[i]);
      if (badLines.size() > 20) lines += " and " + std::to_string(badLines.size() - 20) + " more";
      std::string why;
      // The unscrambled text is dropped. The attempt only shows whether the input was a scrambled
      // script, so that the message can give the hint.
      const bool scrambled = command == "decode" && unscrambleScript(*input, why).has_value();
      err << shown(options.input) << ": line" << (badLines.size() > 1 ? "s " : " ") << lines
          << (command == "encode" ? ": text that GBK cannot hold (or not UTF-8 text)" : ": bytes that are not GBK text")
          << (scrambled ? " (the file is a scrambled script: unscramble it first)" : "") << "; nothing written\n";
      return 1;
    }
  } else {
    std::string why;
    // Any other command name ends up as unscramble, so the caller must pass only the four known
    // names.
    result = command == "scramble" ? scrambleScript(*input, why) : unscrambleScript(*input, why);
    if (!result) {
      err << shown(options.input) << ": " << why << "; nothing written\n";
      return 1;
    }
  }
  if (!options.output) {
    out << *result;
    // A failed write to the stream must also show in the exit code.
    return out ? 0 : 1;
  }
  if (!writeAtomically(*options.output, *result, error)) {
    err << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace orvane::tool
