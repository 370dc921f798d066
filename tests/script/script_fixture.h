#pragma once
#include <string>
#include <string_view>

#include "script/script.h"

namespace orvane::testing_support {

// A script from the text after the plain-file marker: the first line of `text` is line 0.
inline Script plainScript(std::string_view text, std::string_view name = "SIN\\test.sin") {
  Script script;
  script.loadImage("#" + std::string(text), name);
  return script;
}

}  // namespace orvane::testing_support
