#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reading/read_marks.h"

namespace orvane {

// The read-mark file, little-endian, field by field:
//   "ORVREAD" 0x1A, u32 version (1),
//   u16 length + the campaign's name (UTF-8 or the bytes of its path),
//   u32 script count, then for each: u16 length + game path, u64 content hash,
//   u32 length + the marks' bytes (bit n = line n),
//   u64 FNV-1a of every byte before it.
inline constexpr std::uint32_t kReadMarkFileVersion = 1;
// What is read of a file at most; a longer one is not a read-mark file of this game.
inline constexpr std::size_t kMaxReadMarkFileBytes = 16u << 20;
inline constexpr std::size_t kMaxReadMarkNameBytes = 4096;
inline constexpr std::uint32_t kMaxReadMarkScripts = 65536;

std::string encodeReadMarks(const ReadMarks& marks, std::string_view campaign);

struct ReadMarksDecoded {
  // Damaged: not such a file, cut short, or changed since it was written. The others are
  // sound files the game must not take (nor overwrite): another version, another campaign.
  enum class Problem { None, Damaged, OtherVersion, OtherCampaign };
  Problem problem = Problem::None;
  std::string why;  // for the message, when there is a problem
  ReadMarks marks;  // empty unless there is none
};

ReadMarksDecoded decodeReadMarks(std::string_view bytes, std::string_view campaign);

}  // namespace orvane
