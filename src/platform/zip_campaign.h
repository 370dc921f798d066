#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// A campaign kept as a zip file, read in place with libzip and never unpacked to disk.
//
// The index is checked once, when the archive is opened: names carrying the UTF-8 flag are
// UTF-8, others are taken as GBK (as old Windows zippers wrote them) and then as UTF-8 (some
// zippers write it without the flag); a name in neither, a ".." component, an absolute name, two
// files whose names are equal after folding case, an encrypted entry, a compression libzip
// cannot undo, or sizes beyond the limits below refuse the whole archive, with one message
// naming the archive and the entry. Sizes are checked before anything is inflated.
//
// The campaign's folders are at the top of the archive or inside its one top folder.
class ZipCampaign {
 public:
  static constexpr std::uint64_t kMaxEntryBytes = 256ull << 20;
  static constexpr std::uint64_t kMaxTotalBytes = 4ull << 30;
  static constexpr std::uint64_t kMaxEntries = 100000;

  // Nullopt and `error` ("campaign.zip: SIN/../x: names a place outside the archive") when the
  // archive cannot be used.
  static std::unique_ptr<ZipCampaign> open(const std::filesystem::path& archive, std::string& error);
  // The same from bytes in memory; `name` stands for the archive in messages.
  static std::unique_ptr<ZipCampaign> fromBytes(std::vector<unsigned char> bytes, const std::string& name,
                                                std::string& error);
  ~ZipCampaign();

  ZipCampaign(const ZipCampaign&) = delete;
  ZipCampaign& operator=(const ZipCampaign&) = delete;

  // Whether it holds the game's SIN folder.
  bool hasSin() const { return hasSin_; }

  // The file a game path names, its components as the data writes them (GBK bytes), compared
  // case-insensitively; nullopt when there is none.
  std::optional<std::size_t> find(const std::vector<std::string>& components) const;

  // A file's bytes, or nullopt when it is larger than maxBytes or cannot be inflated (a
  // corrupt entry, a wrong checksum).
  std::optional<std::vector<unsigned char>> read(std::size_t file, std::size_t maxBytes) const;

  // A name other code can open a file by: the file inflated once into an anonymous memory file
  // (memfd) that lives as long as this object, named through /proc/self/fd.
  std::optional<std::filesystem::path> memoryFile(std::size_t file) const;

  // A file's name in the archive (UTF-8), for messages: "campaign.zip:SIN/main.sin".
  std::string describe(std::size_t file) const;

  // A file's name in UTF-8 relative to the campaign's top ("SIN/main.sin").
  std::string fileName(std::size_t file) const { return file < files_.size() ? files_[file].name : std::string(); }

  // Every file, by its name in UTF-8 relative to the campaign's top.
  std::vector<std::string> fileNames() const;

 private:
  struct Archive;
  struct File {
    std::uint64_t index = 0;   // in the archive
    std::uint64_t size = 0;    // as the index claims
    std::string name;          // UTF-8, relative to the campaign's top
  };
  explicit ZipCampaign(std::unique_ptr<Archive> archive);
  // Loads libzip for the archive; false (with the message) when it cannot be loaded.
  static bool findLibrary(Archive& archive, std::string& error);
  bool readIndex(std::string& error);

  std::unique_ptr<Archive> archive_;
  std::vector<File> files_;
  std::map<std::string, std::size_t> byFoldedName_;  // ASCII-lowered UTF-8 name -> files_
  bool hasSin_ = false;
  mutable std::mutex mutex_;
  mutable std::map<std::size_t, int> memoryFiles_;  // file -> descriptor
};

}  // namespace orvane
