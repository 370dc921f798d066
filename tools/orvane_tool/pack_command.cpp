// orvane-tool pack: a campaign folder as a zip the game reads in place.
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "lint/data_lint.h"
#include "platform/gbk.h"
#include "tool_commands.h"

namespace orvane::tool {

namespace fs = std::filesystem;

namespace {

// Lower case byte by byte, used only to compare names. The cast to unsigned char is needed because
// std::tolower is undefined for negative values, which bytes of UTF-8 or GBK text can be where
// char is signed.
std::string folded(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A name on disk as UTF-8: the old game's folders name files in GBK.
std::string utf8Name(const std::string& onDisk) { return isUtf8(onDisk) ? onDisk : gbkToUtf8(onDisk); }

// Quotes and backslashes get a backslash, and control bytes below 0x20 are dropped, since a basic
// TOML string may not hold them raw. For example, a"b becomes "a\"b".
std::string tomlString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

struct PackedFile {
  fs::path source;
  std::string name;  // UTF-8, '/' separated
};

}  // namespace

// Lints, collects the files, writes a temporary zip and renames it over the output, so a failed
// run leaves an earlier zip as it was. Returns 2 if the folder is not one, 1 for other failures.
int runPack(const PackOptions& options, std::ostream& out, std::ostream& err) {
  const fs::path folder = options.folder;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    err << folder.string() << ": is not a folder\n";
    return 2;
  }
  // Warnings are shown but do not stop the packing; only errors do.
  const lint::LintResult lint = lint::lintDataFolder(folder);
  if (lint.errors > 0 || lint.warnings > 0) err << lint::formatText(lint);
  if (lint.errors > 0) {
    err << folder.string() << ": " << lint.errors << " error(s); not packed\n";
    return 1;
  }

  // Every file but the saves and hidden ones, each name once whatever its case.
  std::vector<PackedFile> files;
  // Holds whole relative names in lower case: BMP/A.bmp and bmp/a.BMP both become bmp/a.bmp, and
  // the second one stops the run.
  std::set<std::string> seen;
  bool hasCampaignToml = false;
  // The checks in the body reuse ec, but increment sets it afresh before the loop tests it. What
  // is left after the loop is therefore the walk's own error.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    const fs::path relative = it->path().lexically_relative(folder);
    // Hidden names are skipped at any depth, the save folder only at the top.
    if (leaf.front() == '.' || (it.depth() == 0 && folded(leaf) == "save")) {
      // Without this the walk would still go down into the skipped folder and pack its files.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    std::string name;
    // Each part is converted on its own, as one path may mix UTF-8 and GBK names, and joined with
    // '/' as zip entries need.
    for (const fs::path& part : relative) name += (name.empty() ? "" : "/") + utf8Name(part.string());
    if (!seen.insert(folded(name)).second) {
      err << it->path().string() << ": another file has the same name apart from case; not packed\n";
      return 1;
    }
    if (it.depth() == 0 && folded(name) == "campaign.toml") hasCampaignToml = true;
    files.push_back({it->path(), name});
  }
  if (ec) {
    err << folder.string() << ": cannot be read (" << ec.message() << ")\n";
    return 1;
  }
  // The order of a directory walk is unspecified; sorting gives the entries a fixed order.
  std::sort(files.begin(), files.end(), [](const PackedFile& a, const PackedFile& b) { return a.name < b.name; });

  const fs::path output = options.output;
  fs::path temporary = output;
  // In the same folder as the output, so that the rename stays within one file system; the process
  // id keeps two runs apart.
  temporary += ".tmp-" + std::to_string(::getpid());
  int code = 0;
  zip_t* zip = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (zip == nullptr) {
    err << output.string() << ": cannot be written\n";
    return 1;
  }
  // Named by the folder unless it names itself.
  const std::string toml = "title = " + tomlString(utf8Name(fs::absolute(folder).lexically_normal().filename().string())) + "\n";
  bool ok = true;
  if (!hasCampaignToml) {
    // The last argument, 0, leaves the buffer with the caller. libzip reads it only in zip_close,
    // so toml must live until then.
    zip_source_t* source = zip_source_buffer(zip, toml.data(), toml.size(), 0);
    ok = source != nullptr && zip_file_add(zip, "campaign.toml", source, ZIP_FL_ENC_UTF_8) >= 0;
    // zip_file_add takes over the source only when it succeeds; after a failure it must be freed
    // here.
    if (!ok && source != nullptr) zip_source_free(source);
  }
  for (const PackedFile& f : files) {
    if (!ok) break;
    zip_source_t* source = zip_source_file(zip, f.source.c_str(), 0, -1);  // -1: to the end
    ok = source != nullptr && zip_file_add(zip, f.name.c_str(), source, ZIP_FL_ENC_UTF_8) >= 0;
    if (!ok) {
      err << f.source.string() << ": cannot be packed (" << zip_strerror(zip) << ")\n";
      if (source != nullptr) zip_source_free(source);
    }
  }
  // The files' contents are read and written here, so an unreadable file may show up only now.
  // Success also frees the archive; a failed close leaves it open for zip_discard below.
  if (ok && zip_close(zip) != 0) {
    err << output.string() << ": cannot be written (" << zip_strerror(zip) << ")\n";
    ok = false;
  }
  if (!ok) {
    zip_discard(zip);
    fs::remove(temporary, ec);
    return 1;
  }
  fs::rename(temporary, output, ec);
  if (ec) {
    err << output.string() << ": cannot be written (" << ec.message() << ")\n";
    fs::remove(temporary, ec);
    return 1;
  }
  // A generated campaign.toml is counted too: 12 files found without one are reported as 13.
  out << output.string() << ": " << files.size() + (hasCampaignToml ? 0 : 1) << " files\n";
  return 0;
}

}  // namespace orvane::tool
