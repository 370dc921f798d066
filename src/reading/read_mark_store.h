#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "reading/read_marks.h"

namespace orvane {

// The read marks of one campaign and the file they last in. Marking is in memory only; the
// file is written whole (writeFileWhole) by save(), which the game loop calls between its
// steps at most every kSaveEveryMs and once at the end of the run, never from a tick. Without
// a file the marks last for the run.
class ReadMarkStore {
 public:
  static constexpr std::uint32_t kSaveEveryMs = 5000;

  // Reads the file written for `campaign`. A missing file is nothing read; a damaged, cut or
  // oversized one is nothing read too and is replaced at the next save; one of another version
  // or campaign, or one that cannot be read, is nothing read and left as it is. Each of these
  // but the missing file prints one line on stderr.
  void open(const std::filesystem::path& file, std::string campaign);

  bool isRead(std::string_view script, std::uint64_t contentHash, std::int32_t line) const {
    return marks_.isRead(script, contentHash, line);
  }
  // True when the line had not been read.
  bool mark(std::string_view script, std::uint64_t contentHash, std::int32_t line) {
    const bool fresh = marks_.mark(script, contentHash, line);
    dirty_ = dirty_ || fresh;
    return fresh;
  }

  // Writes the file when lines were marked since the last write and kSaveEveryMs have passed.
  void saveIfDue(std::uint32_t nowMs);
  // Writes the file when lines were marked since the last write. A file that cannot be
  // written prints one line on stderr; the game goes on and writes no more.
  void save();

  const ReadMarks& marks() const { return marks_; }
  const std::filesystem::path& file() const { return file_; }
  bool dirty() const { return dirty_; }

 private:
  std::filesystem::path file_;  // empty: the marks are not kept
  std::string campaign_;
  ReadMarks marks_;
  bool dirty_ = false;
  bool writable_ = false;
  std::uint32_t lastSaveMs_ = 0;
};

}  // namespace orvane
