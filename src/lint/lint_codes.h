#pragma once
#include <span>
#include <string_view>

namespace orvane::lint {

enum class Severity { Warning, Error };

// One kind of finding: its short code ("E001", "W013"), whether it is an error, and a line for
// the documentation and `orvane-tool lint --codes`.
struct CodeInfo {
  std::string_view code;
  Severity severity;
  std::string_view summary;
};

std::span<const CodeInfo> allCodes();
// The entry of a code, or nullptr.
const CodeInfo* findCode(std::string_view code);

}  // namespace orvane::lint
