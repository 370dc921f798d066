#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The lines of each script the player has seen, by the script's game path and the hash of
// its content: an edited script (another hash) starts with nothing read. Marking a line is a
// bit set in memory; the file is written elsewhere (ReadMarkStore).
class ReadMarks {
 public:
  // One script's marks: bit n of `bits` is line n.
  struct Script {
    std::uint64_t contentHash = 0;
    std::vector<std::uint8_t> bits;
  };

  // Lines past this are never marked (no script of the size the game reads comes near it).
  static constexpr std::int32_t kMaxLine = 1 << 26;

  bool isRead(std::string_view script, std::uint64_t contentHash, std::int32_t line) const;
  // Marks the line; true when it was not marked before. A script known with another hash
  // loses its old marks.
  bool mark(std::string_view script, std::uint64_t contentHash, std::int32_t line);

  const std::map<std::string, Script, std::less<>>& scripts() const { return scripts_; }
  // Puts a script's marks in as a file held them (the last one of a name wins).
  void put(std::string name, Script marks) { scripts_[std::move(name)] = std::move(marks); }
  bool empty() const { return scripts_.empty(); }

  friend bool operator==(const ReadMarks&, const ReadMarks&) = default;
  friend bool operator==(const Script& a, const Script& b) {
    return a.contentHash == b.contentHash && a.bits == b.bits;
  }

 private:
  std::map<std::string, Script, std::less<>> scripts_;
};

}  // namespace orvane
