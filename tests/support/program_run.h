#pragma once
// Runs a shell command (the game program, usually) and keeps what it printed, for the tests
// that check the program's messages and exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace orvane::testing {

struct ProgramRun {
  int status = -1;     // the exit status; -1 when the command did not end normally
  std::string output;  // what it printed (add 2>&1 to the command for its messages too)
};

inline ProgramRun runCommand(const std::string& command) {
  ProgramRun result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    result.output.append(buffer.data(), n);
  }
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace orvane::testing
