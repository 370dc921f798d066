/*
 * Stores read lines as one growing bit array per script, tied to a content hash. A lookup under
 * another hash finds nothing read and changes nothing, while marking under one discards the old
 * bits.
 */
#include "reading/read_marks.h"

namespace orvane {

bool ReadMarks::isRead(std::string_view script, std::uint64_t contentHash,
                       std::int32_t line) const {
  if (line < 0) return false;
  const auto it = scripts_.find(script);
  if (it == scripts_.end() || it->second.contentHash != contentHash) return false;
  const auto byte = static_cast<std::size_t>(line) / 8;
  return byte < it->second.bits.size() && (it->second.bits[byte] >> (line % 8) & 1) != 0;
}

bool ReadMarks::mark(std::string_view script, std::uint64_t contentHash, std::int32_t line) {
  // The upper bound also limits one script's bits to 8 MiB.
  if (line < 0 || line >= kMaxLine) return false;
  auto it = scripts_.find(script);
  if (it == scripts_.end())
    it = scripts_.emplace(std::string(script), Script{contentHash, {}}).first;
  Script& marks = it->second;
  if (marks.contentHash != contentHash) marks = Script{contentHash, {}};
  const auto byte = static_cast<std::size_t>(line) / 8;
  if (byte >= marks.bits.size()) marks.bits.resize(byte + 1, 0);
  const auto bit = static_cast<std::uint8_t>(1u << (line % 8));
  if ((marks.bits[byte] & bit) != 0) return false;
  marks.bits[byte] |= bit;
  return true;
}

}  // namespace orvane
