/*
 * Replaces a file in one step, so that a reader finds either the old contents or the new. Data
 * passes through writeSome, writeAll and writeAndSync into the temporary file, and
 * replaceFileWhole then renames it. The installed hooks are shared by the whole process and can
 * stand in for the write call or observe the steps.
 */
#include "data/save_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace orvane {

namespace fs = std::filesystem;

namespace {

FileWriteHooks& hooks() {
  static FileWriteHooks installed;
  return installed;
}

void reachedStep(const char* step) {
  if (hooks().step) hooks().step(step);
}

long writeSome(int fd, const std::uint8_t* data, std::size_t size) {
  if (hooks().write) return hooks().write(fd, data, size);
  return static_cast<long>(::write(fd, data, size));
}

// Writes everything, going on after short writes and interruptions; 0 or an errno.
int writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    // A short write only moves the window on: if 500 of 944 bytes go out, the next call gets the
    // remaining 444.
    long done = writeSome(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return errno;
    // A write of zero bytes sets no errno and could repeat forever, so it is turned into an error.
    if (done == 0) return EIO;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return 0;
}

int writeAndSync(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = writeAll(fd, data, size);
  if (error == 0) reachedStep("written");
  // The sync must come before the rename, or a power cut could leave the real name on incomplete
  // data.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // The descriptor is closed on every path, but a close error never hides an earlier one.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) reachedStep("synced");
  return error;
}

// Makes the rename itself survive a power cut; a folder that cannot be synced is no failure.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path temporaryFileFor(const fs::path& path) {
  fs::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

int replaceFileWhole(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  const fs::path temporary = temporaryFileFor(path);
  std::error_code ignored;
  int error = writeAndSync(temporary, data, size);
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    fs::remove(temporary, ignored);
    return error;
  }
  reachedStep("renamed");
  syncFolder(path.parent_path());
  return 0;
}

void setFileWriteHooksForTests(FileWriteHooks installed) { hooks() = std::move(installed); }

}  // namespace orvane
