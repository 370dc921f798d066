// Kept music files: whatever bytes stand in the cache folder, checking and decoding them
// never crashes, hangs or reads past a bound.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/kept_piece_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orvane_fuzz_piece_" + std::to_string(getpid()) + ".flac");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  orvane::checkKeptPiece(file, "fuzz", 44100);
  orvane::decodeKeptPiece(file, 1 << 16);
  return 0;
}
