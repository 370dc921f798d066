#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace orvane {

// $XDG_STATE_HOME/orvane/orvane.log (~/.local/state without an absolute XDG_STATE_HOME);
// nullopt when neither is set.
std::optional<std::filesystem::path> logFilePath(const char* xdgStateHome, const char* home);

// Everything written on the standard error (file descriptor 2, so SDL's messages too) goes on
// to where it went before and into a log file, so that a game started from a desktop menu
// leaves its messages where the player can find them. The previous run's log is kept once as
// "<file>.1"; past `maxBytes` the log says it stops and the rest goes to the terminal only.
//
// The copying is done by a small child process, not a thread: when the game crashes, what it
// wrote last (a sanitizer's report, say) still reaches the terminal and the log.
class StderrLog {
 public:
  static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

  // Starts copying; nullptr (and stderr left as it was) when the log cannot be made.
  static std::unique_ptr<StderrLog> start(const std::filesystem::path& file,
                                          std::uintmax_t maxBytes = kMaxBytes);
  // Puts stderr back and waits until everything written has been copied.
  ~StderrLog();

  StderrLog(const StderrLog&) = delete;
  StderrLog& operator=(const StderrLog&) = delete;

 private:
  StderrLog(int savedStderr, pid_t copier) : savedStderr_(savedStderr), copier_(copier) {}
  int savedStderr_;
  pid_t copier_;
};

}  // namespace orvane
