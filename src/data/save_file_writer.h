#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace orvane {

// Writes a file that must never be seen half-written: the bytes go to a temporary file
// beside it ("<name>.tmp", which no game path names), reach the disk, and the temporary file is
// then renamed over the real one. Returns 0, or the errno of the step that failed (the real
// file is then as it was and the temporary file is removed).
int replaceFileWhole(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

// The temporary name replaceFileWhole writes first.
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

}  // namespace orvane
