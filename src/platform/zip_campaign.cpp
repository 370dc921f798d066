/*
 * Opens a campaign zip from disk or memory, checks its whole index once, then hands out file
 * contents on demand. Both ways in build an Archive, wrap it in a campaign and call readIndex,
 * which fills the file list and the folded-name map. After that, find turns a game path into a
 * position in that list, and the other lookups take this position. Reading and the table of memory
 * files share one mutex, while the list and map stay unchanged after opening and need no lock.
 */
#include "platform/zip_campaign.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string_view>

#include "platform/gbk.h"
#include "platform/zip_library.h"

namespace orvane {

namespace fs = std::filesystem;

// Owns the open libzip handle and, for an archive read from memory, the buffer beneath it. The
// destructor body runs before the members are destroyed, so the handle is discarded while `bytes`
// still exists.
struct ZipCampaign::Archive {
  std::string name;                   // for messages
  std::vector<unsigned char> bytes;   // the archive itself, when read from memory
  const ZipLibrary* lib = nullptr;
  zip_t* zip = nullptr;
  ~Archive() {
    // Discarding closes the archive without writing anything back. `lib` is set before `zip` can
    // be, so it is not null here.
    if (zip != nullptr) lib->zip_discard(zip);
  }
};

namespace {

// An entry's name in UTF-8: as flagged, else GBK, else unflagged UTF-8; nullopt for neither.
std::optional<std::string> entryName(const ZipLibrary& lib, zip_t* zip, zip_uint64_t index) {
  const char* raw = lib.zip_get_name(zip, index, ZIP_FL_ENC_RAW);
  if (raw == nullptr) return std::nullopt;
  const std::string rawName = raw;
  // Read strictly, a name without the UTF-8 flag is converted from CP437: only flagged (or
  // plain ASCII) names come back unchanged.
  const char* strict = lib.zip_get_name(zip, index, ZIP_FL_ENC_STRICT);
  if (strict != nullptr && rawName == strict) {
    if (isUtf8(rawName)) return rawName;
    return std::nullopt;
  }
  // The GBK reading counts only if converting back gives the same bytes; a lossy conversion falls
  // through to the UTF-8 test.
  std::string utf8 = gbkToUtf8(rawName);
  if (utf8ToGbk(utf8) == rawName) return utf8;
  if (isUtf8(rawName)) return rawName;
  return std::nullopt;
}

// Lowers A to Z only. The bytes of multi-byte UTF-8 characters are all 0x80 or above, so they pass
// through unchanged.
std::string foldAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

struct NameParts {
  std::vector<std::string> components;
  bool folder = false;
};

// Splits at "/" and "\" (old zippers wrote either); empty and "." components are dropped.
// Nullopt for ".." and for names that start at a root ("/x", "C:x").
std::optional<NameParts> splitEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;
  NameParts parts;
  std::string current;
  // Ends the current component; false means it was ".." and the whole name must be refused.
  auto flush = [&]() -> bool {
    if (current == "..") return false;
    if (!current.empty() && current != ".") parts.components.push_back(current);
    current.clear();
    return true;
  };
  for (char c : name) {
    if (c == '/' || c == '\\') {
      if (!flush()) return std::nullopt;
    } else {
      current += c;
    }
  }
  // A name ending in a separator is a folder. This must be read before the last flush, which
  // clears `current`.
  parts.folder = current.empty();
  if (!flush()) return std::nullopt;
  return parts;
}

// Joins with "/" from component `from` on: {"Game", "SIN", "main.sin"} from 1 gives
// "SIN/main.sin".
std::string joined(const std::vector<std::string>& parts, std::size_t from = 0) {
  std::string out;
  for (std::size_t i = from; i < parts.size(); ++i) {
    if (!out.empty()) out += '/';
    out += parts[i];
  }
  return out;
}

std::string zipMessage(const ZipLibrary& lib, int code) {
  zip_error_t error;
  lib.zip_error_init_with_code(&error, code);
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = lib.zip_error_strerror(&error);
  lib.zip_error_fini(&error);
  return text;
}

}  // namespace

bool ZipCampaign::findLibrary(Archive& archive, std::string& error) {
  std::string whyNot;
  archive.lib = zipLibrary(whyNot);
  if (archive.lib == nullptr) error = archive.name + ": cannot be read as a zip (" + whyNot + ")";
  return archive.lib != nullptr;
}

ZipCampaign::ZipCampaign(std::unique_ptr<Archive> archive) : archive_(std::move(archive)) {}

ZipCampaign::~ZipCampaign() {
  // Paths given out by memoryFile stop working here, as they name these descriptors.
  for (const auto& [file, fd] : memoryFiles_) ::close(fd);
}

std::unique_ptr<ZipCampaign> ZipCampaign::open(const fs::path& path, std::string& error) {
  auto archive = std::make_unique<Archive>();
  archive->name = path.string();
  if (!findLibrary(*archive, error)) return nullptr;
  int code = 0;
  archive->zip = archive->lib->zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive->zip == nullptr) {
    error = archive->name + ": cannot be read as a zip (" + zipMessage(*archive->lib, code) + ")";
    return nullptr;
  }
  std::unique_ptr<ZipCampaign> campaign(new ZipCampaign(std::move(archive)));
  if (!campaign->readIndex(error)) return nullptr;
  return campaign;
}

std::unique_ptr<ZipCampaign> ZipCampaign::fromBytes(std::vector<unsigned char> bytes, const std::string& name,
                                                    std::string& error) {
  if (bytes.empty()) {
    error = name + ": cannot be read as a zip (empty)";
    return nullptr;
  }
  auto archive = std::make_unique<Archive>();
  archive->name = name;
  if (!findLibrary(*archive, error)) return nullptr;
  // The source created below points into this buffer without copying or owning it, so the bytes
  // must be in their final place first and live as long as the handle.
  archive->bytes = std::move(bytes);
  zip_error_t zipError;
  archive->lib->zip_error_init(&zipError);
  zip_source_t* source = archive->lib->zip_source_buffer_create(
      archive->bytes.data(), archive->bytes.size(), 0, &zipError);
  if (source != nullptr) {
    archive->zip =
        archive->lib->zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    // A successful open takes over the source; after a failed one it is still ours to free.
    if (archive->zip == nullptr) archive->lib->zip_source_free(source);
  }
  if (archive->zip == nullptr) {
    error =
        name + ": cannot be read as a zip (" + archive->lib->zip_error_strerror(&zipError) + ")";
    archive->lib->zip_error_fini(&zipError);
    return nullptr;
  }
  archive->lib->zip_error_fini(&zipError);
  std::unique_ptr<ZipCampaign> campaign(new ZipCampaign(std::move(archive)));
  if (!campaign->readIndex(error)) return nullptr;
  return campaign;
}

bool ZipCampaign::readIndex(std::string& error) {
  zip_t* zip = archive_->zip;
  const std::string& archiveName = archive_->name;
  const zip_int64_t count = archive_->lib->zip_get_num_entries(zip, 0);
  // The negative case is tested first, since the cast would turn it into a huge count.
  if (count < 0 || static_cast<std::uint64_t>(count) > kMaxEntries) {
    error = archiveName + ": too many entries (" + std::to_string(count) + ")";
    return false;
  }
  struct Entry {
    zip_uint64_t index;
    std::uint64_t size;
    NameParts parts;
  };
  std::vector<Entry> entries;
  std::map<std::string, std::string> seen;  // folded name -> name, files only
  std::uint64_t total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const char* raw = archive_->lib->zip_get_name(zip, i, ZIP_FL_ENC_RAW);
    const std::string shown = raw != nullptr ? gbkToUtf8(raw) : "entry " + std::to_string(i);
    auto refuse = [&](const std::string& why) {
      error = archiveName + ": " + shown + ": " + why;
      return false;
    };
    const std::optional<std::string> name = entryName(*archive_->lib, zip, i);
    if (!name) return refuse("the name is neither UTF-8 nor GBK");
    // Splitting works on the UTF-8 name because the second byte of a GBK character can be 0x5C,
    // the code of a backslash, and would cut the character in two.
    const std::optional<NameParts> parts = splitEntryName(*name);
    if (!parts) return refuse("names a place outside the archive");
    zip_stat_t stat;
    archive_->lib->zip_stat_init(&stat);
    if (archive_->lib->zip_stat_index(zip, i, 0, &stat) != 0) return refuse("cannot be read");
    // A field of `stat` means something only when its bit in `valid` is set.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
      return refuse("is encrypted");
    }
    if ((stat.valid & ZIP_STAT_COMP_METHOD) &&
        !archive_->lib->zip_compression_method_supported(stat.comp_method, 0)) {
      return refuse("is compressed in a way that cannot be read");
    }
    // An entry with no known size counts as 0 bytes. If it does hold data, read refuses it when it
    // finds a byte beyond that.
    const std::uint64_t size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    if (size > kMaxEntryBytes) {
      return refuse("claims " + std::to_string(size) + " bytes, more than a campaign's file may hold");
    }
    // The sum cannot wrap: each size has passed the per-entry limit, and the total is checked
    // after each addition.
    total += size;
    if (total > kMaxTotalBytes) return refuse("the archive claims more bytes than a campaign may hold");
    if (parts->components.empty()) continue;
    // Only files are checked for duplicates, so a folder may be listed more than once.
    if (!parts->folder) {
      const std::string folded = foldAscii(joined(parts->components));
      auto [at, added] = seen.try_emplace(folded, joined(parts->components));
      if (!added) return refuse("has the same name as " + at->second + " apart from case");
    }
    entries.push_back({i, size, *parts});
  }

  // The campaign's top: the archive's, or its one top folder's.
  auto hasSinBelow = [&](std::size_t depth) {
    for (const Entry& e : entries) {
      // "sin" must be a folder at this depth: either the entry is a folder itself or something
      // lies below it. "SIN/main.sin" counts at depth 0, a plain file called "sin" does not.
      if (e.parts.components.size() > depth && foldAscii(e.parts.components[depth]) == "sin" &&
          (e.parts.folder || e.parts.components.size() > depth + 1)) {
        return true;
      }
    }
    return false;
  };
  std::size_t depth = 0;
  if (!hasSinBelow(0) && !entries.empty()) {
    const std::string top = foldAscii(entries.front().parts.components.front());
    bool oneTop = true;
    for (const Entry& e : entries) {
      // A loose file beside the top folder means that folder does not wrap the campaign, so the
      // depth stays 0.
      oneTop = oneTop && foldAscii(e.parts.components.front()) == top &&
               (e.parts.folder || e.parts.components.size() > 1);
    }
    // With "Game/SIN/main.sin" the depth becomes 1 and the file is known as "SIN/main.sin".
    if (oneTop && hasSinBelow(1)) depth = 1;
  }
  hasSin_ = hasSinBelow(depth);
  for (const Entry& e : entries) {
    if (e.parts.folder || e.parts.components.size() <= depth) continue;
    const std::string name = joined(e.parts.components, depth);
    // The position is taken just before the push below, so it is that of the new file. The
    // duplicate check above keeps these keys unique, even with the shared top folder removed.
    byFoldedName_.emplace(foldAscii(name), files_.size());
    files_.push_back({e.index, e.size, name});
  }
  return true;
}

std::optional<std::size_t> ZipCampaign::find(const std::vector<std::string>& components) const {
  std::string key;
  for (const std::string& part : components) {
    const std::string utf8 = gbkToUtf8(part);
    if (!key.empty()) key += '/';
    key += utf8.empty() ? part : utf8;
  }
  // Folding comes after the conversion to UTF-8, because the second byte of a GBK character can
  // fall in the range A to Z. A part that converts to nothing is looked up by its raw bytes.
  auto it = byFoldedName_.find(foldAscii(key));
  if (it == byFoldedName_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::vector<unsigned char>> ZipCampaign::read(std::size_t file, std::size_t maxBytes) const {
  if (file >= files_.size()) return std::nullopt;
  const File& f = files_[file];
  // Tested before the buffer is allocated, so the caller's limit also bounds the memory taken.
  if (f.size > maxBytes) return std::nullopt;
  // All reads go through the one libzip handle, which threads must not use at the same time.
  std::lock_guard lock(mutex_);
  zip_file_t* in = archive_->lib->zip_fopen_index(archive_->zip, f.index, 0);
  if (in == nullptr) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(f.size));
  std::size_t got = 0;
  bool ok = true;
  while (got < bytes.size()) {
    const zip_int64_t n = archive_->lib->zip_fread(in, bytes.data() + got, bytes.size() - got);
    // Zero here means the data ended before the claimed size, which fails just as a read error
    // does.
    if (n <= 0) {
      ok = false;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  // Reading on to the end checks the checksum; a byte more than claimed is a lie.
  unsigned char extra = 0;
  if (ok && archive_->lib->zip_fread(in, &extra, 1) != 0) ok = false;
  archive_->lib->zip_fclose(in);
  if (!ok) return std::nullopt;
  return bytes;
}

std::optional<fs::path> ZipCampaign::memoryFile(std::size_t file) const {
  {
    // The lock is held only for this lookup: read takes the same mutex, which is not recursive, so
    // keeping it would deadlock.
    std::lock_guard lock(mutex_);
    if (auto it = memoryFiles_.find(file); it != memoryFiles_.end()) {
      return fs::path("/proc/self/fd") / std::to_string(it->second);
    }
  }
  const auto bytes = read(file, kMaxEntryBytes);
  if (!bytes) return std::nullopt;
  const int fd = ::memfd_create("orvane-campaign-file", MFD_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::size_t done = 0;
  while (done < bytes->size()) {
    // A write may take fewer bytes than asked, so it goes on from `done`.
    const ssize_t n = ::write(fd, bytes->data() + done, bytes->size() - done);
    if (n <= 0) {
      ::close(fd);
      return std::nullopt;
    }
    done += static_cast<std::size_t>(n);
  }
  std::lock_guard lock(mutex_);
  // Two threads may both have inflated the file. The first descriptor stored wins, and both
  // callers get its path.
  auto [it, added] = memoryFiles_.try_emplace(file, fd);
  if (!added) ::close(fd);  // another thread was quicker
  return fs::path("/proc/self/fd") / std::to_string(it->second);
}

std::string ZipCampaign::describe(std::size_t file) const {
  return archive_->name + ":" + (file < files_.size() ? files_[file].name : std::string("?"));
}

// Names come in the order of the list, so a name's place here is the number that read and the
// other lookups take.
std::vector<std::string> ZipCampaign::fileNames() const {
  std::vector<std::string> names;
  for (const File& f : files_) names.push_back(f.name);
  return names;
}

}  // namespace orvane
