/*
 * Keeps one campaign's read marks in memory and decides when, and whether, its file may be
 * written. open() loads the marks and settles writable_; mark() sets dirty_; saveIfDue() limits
 * the pace and save() does the writing. Once writable_ is false, marking still works but save()
 * writes nothing until the next open().
 */
#include "reading/read_mark_store.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/whole_file.h"
#include "reading/read_mark_file.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

void report(const fs::path& file, const std::string& why, bool replaced) {
  std::fprintf(stderr, "orvane: %s: %s; nothing counts as read%s\n", file.string().c_str(),
               why.c_str(),
               replaced ? " (the file is written anew)" : " (the file is left as it is)");
}

}  // namespace

void ReadMarkStore::open(const fs::path& file, std::string campaign) {
  file_ = file;
  campaign_ = std::move(campaign);
  marks_ = ReadMarks{};
  dirty_ = false;
  // Stays true for a missing or oversized file, so the next save can create or replace it.
  writable_ = true;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return;
  if (!fs::is_regular_file(status)) {
    writable_ = false;
    return report(file, "not a regular file", false);
  }
  const FileRead read = readFileCapped(file, kMaxReadMarkFileBytes);
  if (!read.ok()) {
    writable_ = false;
    return report(file, std::string("cannot be read (") + std::strerror(read.errorNumber) + ")",
                  false);
  }
  if (!read.complete) {
    return report(file, "larger than " + std::to_string(kMaxReadMarkFileBytes >> 20) + " MiB",
                  true);
  }
  ReadMarksDecoded decoded = decodeReadMarks(read.bytes, campaign_);
  using Problem = ReadMarksDecoded::Problem;
  if (decoded.problem == Problem::None) {
    marks_ = std::move(decoded.marks);
    return;
  }
  // Only damage gives the file up for replacement; another version or campaign clears writable_
  // and so protects it from save().
  const bool ours = decoded.problem == Problem::Damaged;
  writable_ = ours;
  report(file, decoded.why, ours);
}

void ReadMarkStore::saveIfDue(std::uint32_t nowMs) {
  // The signed difference holds when the clock wraps: from 4294963200 to 1000 is 5096 ms, so a
  // save is due.
  if (!dirty_ ||
      static_cast<std::int32_t>(nowMs - lastSaveMs_) < static_cast<std::int32_t>(kSaveEveryMs)) {
    return;
  }
  lastSaveMs_ = nowMs;
  save();
}

void ReadMarkStore::save() {
  if (!dirty_ || !writable_ || file_.empty()) return;
  dirty_ = false;
  std::error_code ec;
  // The error code keeps a failure here from being thrown; the write below decides whether saving
  // worked.
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  if (const auto failure = writeFileWhole(file_, encodeReadMarks(marks_, campaign_))) {
    writable_ = false;  // said once; the marks last for the run
    std::fprintf(stderr, "orvane: read marks not saved: %s\n", failure->c_str());
  }
}

}  // namespace orvane
