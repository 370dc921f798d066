// Writes the game's sample music and sounds into a folder: audiogen <folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "effects.h"
#include "pieces.h"

namespace {

// One check at the end covers opening, writing and closing, since a failed stream stays failed.
// The close must come before it, as buffered bytes may reach the disk only then.
bool writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "audiogen: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

// Returns 2 for wrong usage, 1 for a failure and 0 when every file is written. It stops at the
// first failure and leaves the files already written in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: audiogen <output folder>\n");
    return 2;
  }
  namespace ag = orvane::audiogen;
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "audiogen: cannot create %s: %s\n", folder.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  const std::pair<const char*, std::function<std::vector<unsigned char>()>> files[] = {
      {"open.mid", ag::titleTheme},     {"story.mid", ag::storyTheme},
      {"battle.mid", ag::battleTheme},  {"fight.mid", ag::attackFanfare},
      {"tension.mid", ag::tensionTheme},
      {"boss.mid", ag::bossTheme},       {"bakuha1.wav", ag::explosion},   {"beep.wav", ag::beep},
  };
  try {
    for (const auto& [name, make] : files) {
      // The piece is built before its file is opened, so one that throws leaves an existing file
      // of that name untouched.
      if (!writeFile(folder / name, make())) return 1;
    }
  } catch (const std::exception& e) {
    // For a bad note name, melody and chord throw the offending word as the message.
    std::fprintf(stderr, "audiogen: a piece is written wrongly: %s\n", e.what());
    return 1;
  }
  return 0;
}
