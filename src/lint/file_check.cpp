/*
 * Looks up a path named by the data and reports at most one finding per call: a path out of the
 * folder first, then a missing file, then a difference in letter case.
 */
#include "lint/file_check.h"

#include "platform/gbk.h"
#include "platform/zip_campaign.h"

namespace orvane::lint {

namespace fs = std::filesystem;

void FileCheck::check(FileReport& report, int line, std::string_view gamePath, std::string_view what) const {
  const std::string shown = gbkToUtf8(gamePath);
  const auto parts = splitGamePath(gamePath);
  if (!parts) {
    report.add(line, "E032", std::string(what) + " \"" + shown + "\" leaves the data folder; the game refuses it");
    return;
  }
  const auto found = files_.find(gamePath);
  if (!found) {
    report.add(line, "E030", std::string(what) + " \"" + shown + "\" does not exist");
    return;
  }
  // Compare the components as written with the names on disk (or in the zip), from the end.
  auto written = parts->rbegin();
  fs::path at = *found;
  if (const ZipCampaign* zip = files_.zip()) {
    if (auto file = zip->find(*parts)) at = zip->fileName(*file);
  }
  // The written components run out before the data folder's own prefix is reached, so that prefix
  // is not compared.
  for (; written != parts->rend() && !at.empty(); ++written, at = at.parent_path()) {
    const std::string onDisk = at.filename().string();
    // The name on disk may hold the GBK bytes or their UTF-8 form; either counts as the same name.
    if (onDisk != *written && onDisk != gbkToUtf8(*written)) {
      report.add(line, "W031",
                 std::string(what) + " \"" + shown + "\" exists only as \"" + onDisk +
                     "\" (another case): works here, but write the name as it is on disk");
      return;
    }
  }
}

}  // namespace orvane::lint
