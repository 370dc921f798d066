#pragma once
#include <string_view>

#include "lint/diagnostics.h"
#include "platform/game_files.h"

namespace orvane::lint {

// Checks that a game path named by the data ("BMP\\space.bmp") exists in the data folder, the
// way the game finds it: E030 when it does not, W031 when only another case of letters exists,
// E032 when the name leaves the folder.
class FileCheck {
 public:
  explicit FileCheck(const GameFiles& files) : files_(files) {}
  void check(FileReport& report, int line, std::string_view gamePath, std::string_view what) const;

 private:
  GameFiles files_;
};

}  // namespace orvane::lint
