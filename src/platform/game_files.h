#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Splits a game path ("BMP\\LOGO.BMP", GBK bytes) into its components. A backslash or slash
// separates, except a backslash that is the second byte of a two-byte character. Empty and "."
// components are dropped; nullopt when a component is ".." (a data file never leaves its folder).
std::optional<std::vector<std::string>> splitGamePath(std::string_view gamePath);

// Finds the game's files. Original data comes from a case-insensitive file system and names
// files in GBK, so each component is matched case-insensitively, as its bytes and as UTF-8.
// Paths under "SAVE\" live in the save directory; everything else in the data directory.
class GameFiles {
 public:
  GameFiles() = default;
  GameFiles(std::filesystem::path dataDir, std::filesystem::path saveDir);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& saveDir() const { return saveDir_; }

  // The existing regular file a game path names, or nullopt.
  std::optional<std::filesystem::path> find(std::string_view gamePath) const;

  // Where to write a game path: an existing file of any case is reused, else the name as written
  // (converted to UTF-8) inside the existing part of the tree. Nullopt for a path that escapes.
  std::optional<std::filesystem::path> writable(std::string_view gamePath) const;

  // The whole file, or nullopt when it is missing, unreadable or larger than maxBytes.
  std::optional<std::vector<unsigned char>> readAll(std::string_view gamePath,
                                                    std::size_t maxBytes) const;

 private:
  // Root directory and remaining components for a game path.
  bool route(std::string_view gamePath, std::filesystem::path& root,
             std::vector<std::string>& parts) const;

  std::filesystem::path dataDir_;
  std::filesystem::path saveDir_;
};

// Reads a whole file from a real path; nullopt when missing, unreadable or over maxBytes.
std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& path,
                                                        std::size_t maxBytes);

}  // namespace orvane
