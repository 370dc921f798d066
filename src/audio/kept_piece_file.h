#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane {

// A synthesised piece kept on disk: 16-bit stereo FLAC holding its first two passes, with
// the loop tags SDL_mixer reads (LOOPSTART, LOOPLENGTH, in frames: the second pass repeats
// for ever) and the cache key it was made for (ORVANE_PIECE).
struct KeptPieceInfo {
  std::string key;
  std::uint64_t frames = 0;
  std::uint64_t loopStart = 0;
  std::uint64_t loopLength = 0;
};

// Writes a kept piece into `file` as frames arrive. The loop tags are written with room for
// their values and filled in by `finish`, so nothing is held in memory.
class KeptPieceWriter {
 public:
  KeptPieceWriter(const std::filesystem::path& file, const std::string& key, int sampleRate);
  ~KeptPieceWriter();
  KeptPieceWriter(const KeptPieceWriter&) = delete;
  KeptPieceWriter& operator=(const KeptPieceWriter&) = delete;

  bool ok() const { return ok_; }
  // Interleaved stereo frames; false once anything failed (a full disk).
  bool write(std::span<const std::int16_t> interleaved);
  // Completes the file and writes the loop into its tags, flushed to the disk.
  bool finish(std::uint64_t loopStart, std::uint64_t loopEnd);

 private:
  struct Encoder;
  std::unique_ptr<Encoder> encoder_;
  std::filesystem::path file_;
  bool ok_ = false;
  std::vector<std::int32_t> wide_;
};

// The kept piece's description when `file` is a complete kept piece for `key` at
// `sampleRate` (its format, tags and last frame checked); nullopt otherwise.
std::optional<KeptPieceInfo> checkKeptPiece(const std::filesystem::path& file,
                                            const std::string& key, int sampleRate);

// Every frame of a kept piece (interleaved), checked against the MD5 sum it was written
// with; nullopt when it cannot be read whole or more than `maxFrames` long.
std::optional<std::vector<std::int16_t>> decodeKeptPiece(const std::filesystem::path& file,
                                                         std::uint64_t maxFrames);

}  // namespace orvane
