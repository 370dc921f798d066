#include "platform/game_files.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "platform/gbk.h"
#include "platform/zip_campaign.h"

namespace orvane {

namespace fs = std::filesystem;

std::optional<std::vector<std::string>> splitGamePath(std::string_view p) {
  std::vector<std::string> parts;
  std::string cur;
  auto flush = [&]() -> bool {
    if (cur == "..") return false;
    if (!cur.empty() && cur != ".") parts.push_back(cur);
    cur.clear();
    return true;
  };
  for (size_t i = 0; i < p.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (isGbkLead(c) && i + 1 < p.size()) {
      cur += p[i];
      cur += p[i + 1];
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') {
      if (!flush()) return std::nullopt;
    } else {
      cur += p[i];
    }
  }
  if (!flush()) return std::nullopt;
  return parts;
}

namespace {

// With `gbk`, `a` is read as GBK: the second byte of a two-byte character may look like an
// ASCII letter, but it belongs to the character and must match exactly.
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b, bool gbk = false) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (gbk && isGbkLead(x) && i + 1 < a.size()) {
      if (x != y || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// The kept folder listings: file names as the file system spells them, in listing order.
struct GameFiles::Listings {
  struct Folder {
    fs::file_time_type changed;  // the folder's modification time when listed
    std::vector<std::string> names;
  };
  std::mutex mutex;
  std::map<fs::path, Folder> byFolder;
};

GameFiles::GameFiles() : listings_(std::make_unique<Listings>()) {}

GameFiles::GameFiles(fs::path dataDir, fs::path saveDir)
    : dataDir_(std::move(dataDir)),
      saveDir_(std::move(saveDir)),
      listings_(std::make_unique<Listings>()) {
  // A file as the data is a zip campaign; one that cannot be read holds no files (the program
  // checked it and said why before).
  std::error_code ec;
  if (fs::is_regular_file(dataDir_, ec)) {
    dataIsFile_ = true;
    std::string error;
    zip_ = ZipCampaign::open(dataDir_, error);
  }
}

GameFiles::GameFiles(const GameFiles& other)
    : dataDir_(other.dataDir_),
      saveDir_(other.saveDir_),
      listings_(std::make_unique<Listings>()),
      zip_(other.zip_),
      dataIsFile_(other.dataIsFile_) {}

GameFiles& GameFiles::operator=(const GameFiles& other) {
  if (this != &other) {
    dataDir_ = other.dataDir_;
    saveDir_ = other.saveDir_;
    listings_ = std::make_unique<Listings>();
    zip_ = other.zip_;
    dataIsFile_ = other.dataIsFile_;
  }
  return *this;
}

GameFiles::~GameFiles() = default;

const std::vector<std::string>& GameFiles::listing(const fs::path& dir) const {
  // Callers hold listings_->mutex.
  // One look at the folder's time instead of a scan: a file added or removed by anyone
  // changes it, so the listing is read again only then (a missing folder has no time).
  std::error_code ec;
  fs::file_time_type changed = fs::last_write_time(dir, ec);
  if (ec) changed = fs::file_time_type::min();
  auto [entry, added] = listings_->byFolder.try_emplace(dir);
  Listings::Folder& folder = entry->second;
  if (added || folder.changed != changed) {
    folder.changed = changed;
    folder.names.clear();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      folder.names.push_back(it->path().filename().string());
    }
  }
  return folder.names;
}

std::optional<fs::path> GameFiles::findEntry(const fs::path& dir, const std::string& name) const {
  std::string utf8 = gbkToUtf8(name);
  if (utf8 == name) utf8.clear();  // an ASCII name: one look at the folder is enough
  const std::string* candidates[] = {&name, &utf8};
  std::lock_guard lock(listings_->mutex);
  const std::vector<std::string>& names = listing(dir);
  for (const std::string* candidate : candidates) {
    if (candidate->empty()) continue;
    for (const std::string& entry : names) {
      if (entry == *candidate) return dir / entry;
    }
  }
  for (const std::string* candidate : candidates) {
    if (candidate->empty()) continue;
    const bool asGbk = candidate == &name;
    for (const std::string& entry : names) {
      if (sameIgnoringAsciiCase(*candidate, entry, asGbk)) return dir / entry;
    }
  }
  return std::nullopt;
}

void GameFiles::wrote(std::string_view gamePath) const {
  fs::path root;
  std::vector<std::string> parts;
  if (!route(gamePath, root, parts)) return;
  std::lock_guard lock(listings_->mutex);
  auto& byFolder = listings_->byFolder;
  for (auto it = byFolder.begin(); it != byFolder.end();) {
    // The root itself, everything below it, and the folders above it (a new root shows there).
    const fs::path& folder = it->first;
    const auto [rootEnd, folderEnd] =
        std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
    const bool related = rootEnd == root.end() || folderEnd == folder.end();
    it = related ? byFolder.erase(it) : std::next(it);
  }
}

bool GameFiles::route(std::string_view gamePath, fs::path& root,
                      std::vector<std::string>& parts) const {
  auto split = splitGamePath(gamePath);
  if (!split || split->empty()) return false;
  parts = std::move(*split);
  if (sameIgnoringAsciiCase(parts.front(), "SAVE")) {
    root = saveDir_;
    parts.erase(parts.begin());
    return !parts.empty();
  }
  root = dataDir_;
  return true;
}

std::optional<fs::path> GameFiles::find(std::string_view gamePath) const {
  fs::path at;
  std::vector<std::string> parts;
  if (!route(gamePath, at, parts)) return std::nullopt;
  if (at == dataDir_ && isZipData()) {
    const auto file = zip_ ? zip_->find(parts) : std::nullopt;
    return file ? zip_->memoryFile(*file) : std::nullopt;
  }
  for (const std::string& part : parts) {
    auto next = findEntry(at, part);
    if (!next) return std::nullopt;
    at = *next;
  }
  std::error_code ec;
  if (!fs::is_regular_file(at, ec)) return std::nullopt;
  return at;
}

std::optional<fs::path> GameFiles::writable(std::string_view gamePath) const {
  fs::path at;
  std::vector<std::string> parts;
  if (!route(gamePath, at, parts)) return std::nullopt;
  if (at == dataDir_ && isZipData()) return std::nullopt;  // a zip is never written
  bool existing = true;
  for (const std::string& part : parts) {
    std::optional<fs::path> next;
    if (existing) next = findEntry(at, part);
    if (next) {
      at = *next;
    } else {
      existing = false;
      std::string utf8 = gbkToUtf8(part);
      at /= utf8.empty() ? part : utf8;
    }
  }
  return at;
}

std::optional<std::vector<unsigned char>> GameFiles::readAll(std::string_view gamePath,
                                                             std::size_t maxBytes) const {
  fs::path at;
  std::vector<std::string> parts;
  if (route(gamePath, at, parts) && at == dataDir_ && isZipData()) {
    const auto file = zip_ ? zip_->find(parts) : std::nullopt;
    return file ? zip_->read(*file, maxBytes) : std::nullopt;
  }
  auto path = find(gamePath);
  if (!path) return std::nullopt;
  return readFileBytes(*path, maxBytes);
}

}  // namespace orvane
