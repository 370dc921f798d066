#include "platform/game_files.h"

#include <fstream>
#include <system_error>

#include "platform/gbk.h"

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

// The entry of `dir` that `name` means, trying the bytes first, then the UTF-8 spelling.
std::optional<fs::path> findEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  std::string utf8 = gbkToUtf8(name);
  if (utf8 == name) utf8.clear();  // an ASCII name: one look at the folder is enough
  const std::string* candidates[] = {&name, &utf8};
  for (const std::string* candidate : candidates) {
    if (candidate->empty()) continue;
    fs::path exact = dir / *candidate;
    if (fs::exists(exact, ec)) return exact;
  }
  for (const std::string* candidate : candidates) {
    if (candidate->empty()) continue;
    const bool asGbk = candidate == &name;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (sameIgnoringAsciiCase(*candidate, it->path().filename().string(), asGbk)) {
        return it->path();
      }
    }
  }
  return std::nullopt;
}

}  // namespace

GameFiles::GameFiles(fs::path dataDir, fs::path saveDir)
    : dataDir_(std::move(dataDir)), saveDir_(std::move(saveDir)) {}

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
  auto path = find(gamePath);
  if (!path) return std::nullopt;
  return readFileBytes(*path, maxBytes);
}

std::optional<std::vector<unsigned char>> readFileBytes(const fs::path& path,
                                                        std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes;
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    std::streamsize got = in.gcount();
    if (got <= 0) break;
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) return std::nullopt;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace orvane
