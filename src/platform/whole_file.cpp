/*
 * Replaces files whole and reads them up to a cap. A write goes to a sibling temporary file, which
 * is synced and closed before it is renamed over the target, so the path holds the old bytes or
 * the new ones, not a mixture. Write failures come back as text, read failures as an errno in the
 * result. The test hooks are one process-wide object without a lock, so they must be set while no
 * other thread writes.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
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
    const long done = writeSome(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return errno;
    // A write that takes nothing sets no errno, and trying again could loop forever, so it counts
    // as an I/O error.
    if (done == 0) return EIO;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return 0;
}

std::string failed(const fs::path& path, const char* step, int error) {
  return path.string() + ": " + step + ": " + std::strerror(error);
}

// Writes and syncs the temporary file; nullopt or the failure.
std::optional<std::string> writeAndSync(const fs::path& temporary, const fs::path& path,
                                        const std::uint8_t* data, std::size_t size) {
  // A temporary file left by an interrupted run is emptied and used again.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed(temporary, "cannot create", errno);
  int error = writeAll(fd, data, size);
  if (error != 0) {
    ::close(fd);
    return failed(path, "cannot write", error);
  }
  reachedStep("written");
  if (::fsync(fd) != 0) {
    // Kept before close, which may change errno.
    error = errno;
    ::close(fd);
    return failed(path, "cannot sync", error);
  }
  // Some file systems report a failed write only at close, so its result counts too.
  if (::close(fd) != 0) return failed(path, "cannot write", errno);
  reachedStep("synced");
  return std::nullopt;
}

// Makes the rename itself survive a power cut; a folder that cannot be synced is no failure
// (some file systems refuse to sync a folder).
void syncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which means the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path temporaryFileFor(const fs::path& path) {
  // Added after the extension, so "a.dat" gives "a.dat.tmp" in the same folder and the rename
  // stays within one file system.
  fs::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

std::optional<std::string> writeFileWhole(const fs::path& path, const std::uint8_t* data,
                                          std::size_t size) {
  const fs::path temporary = temporaryFileFor(path);
  std::optional<std::string> failure = writeAndSync(temporary, path, data, size);
  if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0)
    failure = failed(path, "cannot replace", errno);
  if (failure) {
    std::error_code ignored;
    // An error here is dropped, so the caller gets the failure that stopped the write.
    fs::remove(temporary, ignored);
    return failure;
  }
  reachedStep("renamed");
  syncFolder(path.parent_path());
  return std::nullopt;
}

std::optional<std::string> writeFileWhole(const fs::path& path, std::string_view bytes) {
  return writeFileWhole(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void setFileWriteHooksForTests(FileWriteHooks installed) { hooks() = std::move(installed); }

FileRead readFileCapped(const fs::path& path, std::size_t maxBytes) {
  FileRead read;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    read.failure = FileRead::Failure::CannotOpen;
    read.errorNumber = errno;
    return read;
  }
  // One byte past the cap tells a longer file from one of exactly maxBytes.
  const std::size_t wanted =
      maxBytes < std::numeric_limits<std::size_t>::max() ? maxBytes + 1 : maxBytes;
  constexpr std::size_t kChunk = 64 * 1024;
  std::size_t got = 0;
  while (got < wanted) {
    // The buffer grows at most 64 KiB past what has arrived, so a huge cap takes no memory up
    // front.
    read.bytes.resize(std::min(wanted, got + kChunk));
    const ssize_t n = ::read(fd, read.bytes.data() + got, read.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read.failure = FileRead::Failure::CannotRead;
      read.errorNumber = errno;
      read.bytes.clear();
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!read.ok()) return read;
  // With maxBytes 10, up to 11 bytes are read: a 10-byte file is complete, while a longer one
  // reaches 11, is cut to 10 and marked incomplete.
  read.bytes.resize(std::min(got, maxBytes));
  read.complete = got <= maxBytes;
  return read;
}

std::optional<std::vector<unsigned char>> readFileBytes(const fs::path& path,
                                                        std::size_t maxBytes) {
  const FileRead read = readFileCapped(path, maxBytes);
  // A file longer than the cap gives nullopt, not its first part.
  if (!read.ok() || !read.complete) return std::nullopt;
  return std::vector<unsigned char>(read.bytes.begin(), read.bytes.end());
}

}  // namespace orvane
