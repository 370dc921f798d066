/*
 * Splits the standard error through a pipe into a forked child, which writes each block to the old
 * stderr and to a log file. The log, the pipe, the saved stderr and the child must all exist
 * before descriptor 2 is pointed at the pipe, so a failed start returns null with descriptor 2
 * unchanged. The destructor puts the old descriptor back and waits for the child to end.
 */
#include "app/stderr_log.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

namespace orvane {

namespace fs = std::filesystem;

namespace {

// Repeats partial and interrupted writes until all bytes are out. A result of zero counts as
// failure, so the loop cannot spin.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The copier: from the pipe to the old stderr and the log until every writer has closed it.
[[noreturn]] void copyUntilClosed(int from, int terminal, int log, std::uintmax_t maxBytes) {
  char buffer[4096];
  std::uintmax_t logged = 0;
  bool cut = false;
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    const auto size = static_cast<std::size_t>(got);
    writeAll(terminal, buffer, size);
    // Reading goes on after the log is full: the terminal still gets its text, and the game does
    // not block on a full pipe.
    if (cut) continue;
    // With maxBytes 1000, logged 900 and a block of 300, only its first 100 bytes are searched; a
    // last newline at index 79 lets 80 bytes through. logged never exceeds maxBytes, so the
    // subtraction cannot wrap.
    if (logged + size > maxBytes) {
      // What fits, up to its last whole line, then a note.
      const std::string_view fits(buffer, static_cast<std::size_t>(maxBytes - logged));
      const std::size_t lineEnd = fits.rfind('\n');
      if (lineEnd != std::string_view::npos) writeAll(log, buffer, lineEnd + 1);
      static constexpr char kCut[] = "orvane: the log stops here (it is full); see the terminal\n";
      writeAll(log, kCut, sizeof kCut - 1);
      cut = true;
      continue;
    }
    writeAll(log, buffer, size);
    logged += size;
  }
  ::_exit(0);
}

}  // namespace

std::optional<fs::path> logFilePath(const char* xdgStateHome, const char* home) {
  if (xdgStateHome != nullptr && fs::path(xdgStateHome).is_absolute()) {
    return fs::path(xdgStateHome) / "orvane" / "orvane.log";
  }
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "state" / "orvane" / "orvane.log";
  return std::nullopt;
}

std::unique_ptr<StderrLog> StderrLog::start(const fs::path& file, std::uintmax_t maxBytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (fs::exists(file, ec)) {
    fs::path previous = file;
    previous += ".1";
    fs::rename(file, previous, ec);
  }
  const int log = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (log < 0) return nullptr;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    ::close(log);
    return nullptr;
  }
  // The copy gets number 3 or higher, so it cannot take the place of a closed standard descriptor.
  const int savedStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  std::cerr.flush();
  std::fflush(stderr);
  const pid_t copier = savedStderr < 0 ? -1 : ::fork();
  if (copier == 0) {
    ::close(pipeEnds[1]);
    copyUntilClosed(pipeEnds[0], savedStderr, log, maxBytes);
  }
  ::close(pipeEnds[0]);
  ::close(log);
  if (copier < 0) {
    ::close(pipeEnds[1]);
    if (savedStderr >= 0) ::close(savedStderr);
    return nullptr;
  }
  ::dup2(pipeEnds[1], STDERR_FILENO);
  ::close(pipeEnds[1]);
  return std::unique_ptr<StderrLog>(new StderrLog(savedStderr, copier));
}

StderrLog::~StderrLog() {
  // Flushed while descriptor 2 is still the pipe, so buffered text reaches the log too.
  std::cerr.flush();
  std::fflush(stderr);
  // The pipe's last writer closes: the copier drains it and ends.
  ::dup2(savedStderr_, STDERR_FILENO);
  ::close(savedStderr_);
  while (::waitpid(copier_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace orvane
