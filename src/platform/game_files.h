#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/whole_file.h"

namespace orvane {

class ZipCampaign;

// Splits a game path ("BMP\\LOGO.BMP", GBK bytes) into its components. A backslash or slash
// separates, except a backslash that is the second byte of a two-byte character. Empty and "."
// components are dropped; nullopt when a component is ".." (a data file never leaves its folder).
std::optional<std::vector<std::string>> splitGamePath(std::string_view gamePath);

// Finds the game's files. Original data comes from a case-insensitive file system and names
// files in GBK, so each component is matched case-insensitively, as its bytes and as UTF-8.
// Paths under "SAVE\" live in the save directory; everything else in the data directory.
//
// Each folder is listed once and the listing kept while the folder's modification time stays
// the same; the game also tells of its own writes (wrote()), which drops the kept listings of
// that tree, for file systems whose times are too coarse. A copy starts with no listings.
//
// The data may also be a zip file (ZipCampaign), read in place: find() names its files through
// memory files, readAll() inflates them directly, and nothing is ever written into it.
class GameFiles {
 public:
  GameFiles();
  GameFiles(std::filesystem::path dataDir, std::filesystem::path saveDir);
  GameFiles(const GameFiles& other);
  GameFiles& operator=(const GameFiles& other);
  ~GameFiles();

  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& saveDir() const { return saveDir_; }
  // The zip the data is read from, or null for a data folder.
  const ZipCampaign* zip() const { return zip_.get(); }

  // The existing regular file a game path names, or nullopt.
  std::optional<std::filesystem::path> find(std::string_view gamePath) const;

  // Where to write a game path: an existing file of any case is reused, else the name as written
  // (converted to UTF-8) inside the existing part of the tree. Nullopt for a path that escapes.
  std::optional<std::filesystem::path> writable(std::string_view gamePath) const;

  // The whole file, or nullopt when it is missing, unreadable or larger than maxBytes.
  std::optional<std::vector<unsigned char>> readAll(std::string_view gamePath,
                                                    std::size_t maxBytes) const;

  // The game has written (or made folders for) a game path: the listings of its tree (the
  // save folder or the data folder) are read again at the next lookup.
  void wrote(std::string_view gamePath) const;

 private:
  struct Listings;
  // The entry of `dir` that `name` means, trying the bytes first, then the UTF-8 spelling.
  std::optional<std::filesystem::path> findEntry(const std::filesystem::path& dir,
                                                 const std::string& name) const;
  const std::vector<std::string>& listing(const std::filesystem::path& dir) const;
  // Whether the data is a file (a zip, readable or not) rather than a folder.
  bool isZipData() const { return dataIsFile_; }

  // Root directory and remaining components for a game path.
  bool route(std::string_view gamePath, std::filesystem::path& root,
             std::vector<std::string>& parts) const;

  std::filesystem::path dataDir_;
  std::filesystem::path saveDir_;
  std::unique_ptr<Listings> listings_;
  std::shared_ptr<const ZipCampaign> zip_;  // shared by copies: it holds no listings
  bool dataIsFile_ = false;
};

}  // namespace orvane
