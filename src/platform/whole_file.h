#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Every file the game, its tools and its tests' programs write goes through writeFileWhole, and
// every whole-file read through readFileCapped: one place for the sync guarantees and the caps.

// Writes `bytes` as the new content of `path`, which is never seen half-written: the bytes go to
// a temporary file beside it (temporaryFileFor), are flushed and synced, the temporary file is
// renamed over `path` and the folder is synced so that the rename survives a power cut. The
// folder must exist. Returns nullopt when written; otherwise one line naming the file and the
// step that failed ("<path>: cannot write: No space left on device"), the real file as it was
// and the temporary file removed. One writer at a time per file: two processes writing the
// same file share the temporary name.
std::optional<std::string> writeFileWhole(const std::filesystem::path& path,
                                          std::string_view bytes);
std::optional<std::string> writeFileWhole(const std::filesystem::path& path,
                                          const std::uint8_t* data, std::size_t size);

// The temporary name writeFileWhole writes first: "<name>.tmp" beside the file (a name no game
// path uses, and the same in every process, so that a leftover is replaced by the next write).
std::filesystem::path temporaryFileFor(const std::filesystem::path& path);

// Test seam: how the bytes are written and what happens between the steps. `write` is called
// like ::write (bytes written, or -1 with errno set) and may write less than asked; `step` is
// told "written", "synced" and "renamed" as each step completes. Empty functions: the
// ordinary behaviour.
struct FileWriteHooks {
  std::function<long(int fd, const std::uint8_t* data, std::size_t size)> write;
  std::function<void(const std::string& step)> step;
};
void setFileWriteHooksForTests(FileWriteHooks hooks);

// What reading a file from its start found.
struct FileRead {
  enum class Failure { None, CannotOpen, CannotRead };
  Failure failure = Failure::None;
  int errorNumber = 0;   // the errno of the failure
  std::string bytes;     // the file, or its first maxBytes bytes
  bool complete = true;  // false when the file goes on past maxBytes
  bool ok() const { return failure == Failure::None; }
};

// Reads at most `maxBytes` of a file (the cap bounds the memory a damaged or hostile file can
// take); `complete` tells a longer file from one of exactly `maxBytes`.
FileRead readFileCapped(const std::filesystem::path& path, std::size_t maxBytes);

// The whole file; nullopt when it cannot be read or is larger than maxBytes.
std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& path,
                                                        std::size_t maxBytes);

}  // namespace orvane
