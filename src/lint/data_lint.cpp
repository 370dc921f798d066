/*
 * Checks a campaign's scripts and maps and turns the findings into text or JSON. One Linter
 * collects everything during a run: each file is read, checked into its own FileReport, and the
 * finished report is added to the shared result. lintDataFolder goes from the interludes to the
 * story, then to what the story names, then to the remaining files, because each stage supplies
 * context for a later one. lintFiles takes single paths and works out a data folder for each. A
 * file's first visit settles its role, as later visits are ignored.
 */
#include "lint/data_lint.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "battle/map_file.h"
#include "lint/file_check.h"
#include "lint/map_lint.h"
#include "lint/script_lint.h"
#include "platform/game_files.h"
#include "platform/game_paths.h"
#include "platform/gbk.h"
#include "platform/zip_campaign.h"
#include "script/script.h"

namespace orvane::lint {

namespace fs = std::filesystem;

namespace {

// Changes ASCII letters only and ignores the locale, so the bytes of multi-byte file names stay
// intact.
std::string lowered(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

// Reads a file the checks look at; a finding E061 when it cannot be.
std::optional<std::vector<unsigned char>> readChecked(const fs::path& path, std::size_t limit, FileReport& report) {
  std::error_code ec;
  // Tested first because a folder also exists and would otherwise get past the next check.
  if (fs::is_directory(path, ec)) {
    report.add(0, "E061", "is a folder, not a file");
    return std::nullopt;
  }
  if (!fs::exists(path, ec)) {
    report.add(0, "E061", "does not exist");
    return std::nullopt;
  }
  const auto size = fs::file_size(path, ec);
  // When file_size fails, both size checks are passed over and the read below decides.
  if (!ec && size == 0) {
    report.add(0, "E061", "is empty");
    return std::nullopt;
  }
  if (!ec && size > limit) {
    report.add(0, "E061", "is " + std::to_string(size) + " bytes, larger than the game reads (" + std::to_string(limit) + ")");
    return std::nullopt;
  }
  auto bytes = readFileBytes(path, limit);
  if (!bytes) report.add(0, "E061", "cannot be read");
  return bytes;
}

// script() and map() share done_, so the order of calls matters: the first call for a path fixes
// its role and context. take() moves the result out and therefore comes last.
class Linter {
 public:
  // Keeps the two counters in step with the list; whatever is not an Error counts as a warning.
  void add(std::vector<Diagnostic> found) {
    for (Diagnostic& d : found) {
      (d.severity == Severity::Error ? result_.errors : result_.warnings)++;
      result_.diagnostics.push_back(std::move(d));
    }
  }

  // A path that was already linted returns empty findings, not the earlier ones, so a caller that
  // needs saves, rolls or maps must keep the result of the first call. An unreadable file also
  // returns empty findings, but its E061 is recorded.
  ScriptFindings script(const fs::path& path, ScriptContext context) {
    const fs::path key = doneKey(path);
    if (!done_.insert(key).second) return {};
    FileReport report(path.string());
    ScriptFindings findings;
    if (auto bytes = readChecked(path, Script::kMaxFileBytes, report)) {
      Script script;
      script.loadImage(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path.string());
      report.readAllowances(script.lines(), 1);
      findings = lintScript(script, context, report);
    }
    add(report.finish());
    return findings;
  }

  // `files` may be null: lintFiles passes null when it has no data folder for the map.
  void map(const fs::path& path, const FileCheck* files) {
    const fs::path key = doneKey(path);
    if (!done_.insert(key).second) return;
    FileReport report(path.string());
    if (auto bytes = readChecked(path, kMaxMapFileBytes, report)) lintMap(*bytes, files, report);
    add(report.finish());
  }

  LintResult take() { return std::move(result_); }

 private:
  // The same file reached by two names is linted once. A file read from a zip campaign has a
  // memory file's name, which has no canonical form: its name is its key.
  static fs::path doneKey(const fs::path& path) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(path, ec);
    return ec ? path : key;
  }

  LintResult result_;
  std::set<fs::path> done_;
};

// Goes by the file name alone, in any case: REP.SIN is an interlude in whatever folder it lies,
// and every unlisted name is a roll.
ScriptRole roleOf(const fs::path& path) {
  const std::string name = lowered(path.filename().string());
  if (name == "main.sin") return ScriptRole::Story;
  if (name == "rep.sin" || name == "kaiwa.sin") return ScriptRole::Interlude;
  return ScriptRole::Roll;
}

bool isMapName(const fs::path& path) {
  const std::string name = lowered(path.filename().string());
  // The part between "map" and ".dat" is not looked at, so map.dat matches as well as MAP12.DAT.
  // The length test keeps size() - 4 from wrapping around for a name as short as "map".
  return name.rfind("map", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".dat";
}

// The other files of a folder with one extension, in name order.
std::vector<fs::path> filesIn(const fs::path& folder, bool maps) {
  std::vector<fs::path> found;
  std::error_code ec;
  // With the error code a missing or unreadable folder gives an empty list instead of an
  // exception.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = lowered(it->path().filename().string());
    if (maps ? isMapName(it->path()) : (name.size() > 4 && name.substr(name.size() - 4) == ".sin"))
      found.push_back(it->path());
  }
  // Directory order is unspecified; sorting keeps the order of the findings the same from run to
  // run.
  std::sort(found.begin(), found.end());
  return found;
}

// The rest of a zip campaign: every script in SIN and map in MAP, read from the archive. The
// findings name the archive and the entry ("campaign.zip:SIN/main.sin"), not the memory file
// each was read from.
LintResult lintZipRest(const ZipCampaign& zip, Linter& linter, const FileCheck& check, bool saves) {
  std::map<std::string, std::string> shownAs;
  const std::vector<std::string> names = zip.fileNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const fs::path entry(names[i]);
    // Exactly folder and file: "SIN/main.sin" has two parts, while "readme.txt" has one and
    // "old/SIN/main.sin" three, and both are passed over.
    if (std::distance(entry.begin(), entry.end()) != 2) continue;
    const std::string folder = lowered(entry.begin()->string());
    const bool map = folder == "map" && isMapName(entry);
    const bool script = folder == "sin" && lowered(entry.extension().string()) == ".sin";
    if (!map && !script) continue;
    const auto path = zip.memoryFile(i);
    if (!path) continue;
    // Noted even for an entry lintDataFolder has linted already: the call below then adds nothing,
    // but the earlier findings still need their name replaced.
    shownAs[path->string()] = zip.describe(i);
    if (map) {
      linter.map(*path, &check);
    } else {
      linter.script(*path, {roleOf(entry), saves, &check});
    }
  }
  LintResult result = linter.take();
  // Findings whose file is not in shownAs, such as the one for a missing story, keep their name.
  for (Diagnostic& d : result.diagnostics) {
    if (auto it = shownAs.find(d.file); it != shownAs.end()) d.file = it->second;
  }
  return result;
}

}  // namespace

LintResult lintDataFolder(const fs::path& dataDir) {
  Linter linter;
  const GameFiles files(dataDir, dataDir / "SAVE");
  const FileCheck check(files);

  bool saves = false;
  for (const std::string& name : {sinPath("rep.sin"), sinPath("kaiwa.sin")}) {
    // The call stands to the left of || so that it runs even when saves is already true; the other
    // way round, a rep.sin that saves would leave kaiwa.sin unlinted here.
    if (auto path = files.find(name)) saves = linter.script(*path, {ScriptRole::Interlude, false, &check}).saves || saves;
  }
  ScriptFindings story;
  if (auto path = files.find(sinPath("main.sin"))) {
    story = linter.script(*path, {ScriptRole::Story, saves, &check});
    if (story.firstRepairLine > 0) {
      // #REPAIR plays both interludes; one that is missing is skipped without a word.
      FileReport report(path->string());
      for (const char* name : {"rep.sin", "kaiwa.sin"}) {
        if (!files.find(sinPath(name)))
          report.add(story.firstRepairLine, "W033",
                     std::string("#REPAIR plays SIN\\") + name + ", which does not exist: that interlude is skipped");
      }
      linter.add(report.finish());
    }
  } else {
    FileReport report((dataDir / "SIN" / "main.sin").string());
    report.add(0, "E030", "the story SIN\\main.sin does not exist");
    linter.add(report.finish());
  }
  // Without a main.sin `story` is still empty, so this loop and the next do nothing.
  for (const std::string& roll : story.rolls) {
    if (auto path = files.find(sinPath(roll))) linter.script(*path, {ScriptRole::Roll, false, &check});
  }
  for (std::int32_t n : story.maps) {
    if (auto path = files.find(mapPath(n))) linter.map(*path, &check);
  }
  // The walks below read real directories; an archive's remaining entries are listed by
  // lintZipRest instead.
  if (const ZipCampaign* zip = files.zip()) return lintZipRest(*zip, linter, check, saves);
  if (auto sin = files.find(sinPath("main.sin"))) {
    // The folder is taken from the path that was found, so its spelling on disk does not matter.
    // Scripts linted above are skipped by the Linter and keep the context they had there.
    for (const fs::path& path : filesIn(sin->parent_path(), false)) linter.script(path, {roleOf(path), saves, &check});
  }
  std::error_code ec;
  for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    // Compared in lower case, so a folder named Map or MAP is found on a case-sensitive file
    // system too.
    if (it->is_directory(ec) && lowered(it->path().filename().string()) == "map") {
      for (const fs::path& path : filesIn(it->path(), true)) linter.map(path, &check);
    }
  }
  return linter.take();
}

LintResult lintFiles(const std::vector<fs::path>& paths, const std::optional<fs::path>& dataDir) {
  Linter linter;
  for (const fs::path& path : paths) {
    std::optional<fs::path> root = dataDir;
    const std::string folder = lowered(path.parent_path().filename().string());
    // A given dataDir wins. Otherwise game/SIN/main.sin yields "game", while a bare "main.sin" has
    // no parent folder, so root stays empty and `files` is null.
    if (!root && (folder == "sin" || folder == "map")) root = path.parent_path().parent_path();
    std::optional<FileCheck> check;
    if (root) check.emplace(GameFiles(*root, *root / "SAVE"));
    const FileCheck* files = check ? &*check : nullptr;
    if (isMapName(path)) {
      linter.map(path, files);
    } else {
      // The interludes are not consulted here, so saves is a fixed true, unlike in lintDataFolder,
      // which works it out.
      linter.script(path, {roleOf(path), true, files});
    }
  }
  return linter.take();
}

std::string formatText(const LintResult& result) {
  std::string out;
  for (const Diagnostic& d : result.diagnostics) {
    out += d.file;
    if (d.line > 0) out += ":" + std::to_string(d.line);
    out += d.severity == Severity::Error ? ": error: " : ": warning: ";
    out += d.message + " [" + d.code + "]\n";
  }
  return out;
}

std::string formatCounts(const LintResult& result) {
  // Only 1 is singular, so the result reads "1 error, 0 warnings".
  const auto counted = [](int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
  return counted(result.errors, "error") + ", " + counted(result.warnings, "warning");
}

std::string formatJson(const LintResult& result) {
  nlohmann::json list = nlohmann::json::array();
  for (const Diagnostic& d : result.diagnostics) {
    list.push_back({{"file", d.file},
                    {"line", d.line},
                    {"severity", d.severity == Severity::Error ? "error" : "warning"},
                    {"code", d.code},
                    {"message", d.message}});
  }
  nlohmann::json doc = {{"diagnostics", list}, {"errors", result.errors}, {"warnings", result.warnings}};
  // File names and messages may hold bytes that are not UTF-8, on which dump would throw by
  // default; `replace` puts U+FFFD in their place. The false leaves valid non-ASCII text
  // unescaped.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace orvane::lint
