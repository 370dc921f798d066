// Replay files: the parser of the command lines that drive the program in tests and demos.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  ReplayParseResult parsed =
      parseReplay(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.replay");
  // Every command names a line of the file, in order.
  int last = 0;
  for (const ReplayCommand& command : parsed.commands) {
    if (command.line <= last) __builtin_trap();
    last = command.line;
  }
  return 0;
}
