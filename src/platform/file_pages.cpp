#include "platform/file_pages.h"

#include <sys/mman.h>

#include <charconv>
#include <optional>

#include "platform/whole_file.h"

namespace orvane {

namespace {

// A hexadecimal address; false when the text is not one.
bool parseAddress(std::string_view text, std::uintptr_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

// The kilobytes of a "Name:   123 kB" line.
long long kilobytesOf(std::string_view line) {
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return -1;
  std::string_view rest = line.substr(colon + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  long long value = -1;
  std::from_chars(rest.data(), rest.data() + rest.size(), value);
  return value;
}

// The fields of a mapping's first line: "start-end perms offset dev inode path".
struct MappingLine {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  bool eligible = false;  // of a file, not a device, and never writable
};

std::optional<MappingLine> parseMappingLine(std::string_view line) {
  std::string_view fields[6];
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < 5) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t next = line.find(' ', at);
    if (next == std::string_view::npos) return std::nullopt;
    fields[count++] = line.substr(at, next - at);
    at = next;
  }
  while (at < line.size() && line[at] == ' ') ++at;
  const std::string_view path = line.substr(at);

  MappingLine parsed;
  const std::string_view range = fields[0];
  const auto dash = range.find('-');
  if (dash == std::string_view::npos || !parseAddress(range.substr(0, dash), parsed.start) ||
      !parseAddress(range.substr(dash + 1), parsed.end) || parsed.end <= parsed.start) {
    return std::nullopt;
  }
  const std::string_view perms = fields[1];
  parsed.eligible = perms.size() == 4 && perms[0] == 'r' && perms[1] == '-' && fields[4] != "0" &&
                    path.starts_with('/') && !path.starts_with("/dev/");
  return parsed;
}

bool startsMapping(std::string_view line) {
  // Field lines start with a capitalised name; mapping lines with a hexadecimal address.
  return !line.empty() &&
         ((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f'));
}

}  // namespace

std::vector<ReleasableMapping> releasableMappings(std::string_view smaps) {
  std::vector<ReleasableMapping> found;
  std::optional<MappingLine> current;
  long long rss = -1;
  long long anonymous = -1;
  while (!smaps.empty()) {
    const std::size_t newline = smaps.find('\n');
    const std::string_view line = smaps.substr(0, newline);
    smaps.remove_prefix(newline == std::string_view::npos ? smaps.size() : newline + 1);
    if (startsMapping(line)) {
      current = parseMappingLine(line);
      rss = anonymous = -1;
      continue;
    }
    if (!current) continue;
    if (line.starts_with("Rss:")) rss = kilobytesOf(line);
    if (line.starts_with("Anonymous:")) anonymous = kilobytesOf(line);
    // The last line of an entry: only then is all of it known.
    if (line.starts_with("VmFlags:")) {
      if (current->eligible && rss > 0 && anonymous == 0) {
        found.push_back({current->start, current->end, static_cast<std::size_t>(rss) * 1024});
      }
      current.reset();
    }
  }
  return found;
}

std::size_t releaseFilePages() {
  // A process maps a few hundred files; a list past this cap is read as far as it goes.
  constexpr std::size_t kSmapsCap = 16 * 1024 * 1024;
  const FileRead smaps = readFileCapped("/proc/self/smaps", kSmapsCap);
  if (!smaps.ok()) return 0;
  std::size_t released = 0;
  for (const ReleasableMapping& mapping : releasableMappings(smaps.bytes)) {
    const std::size_t length = mapping.end - mapping.start;
    // The pages leave this process's page tables only; the file's pages stay cached.
    if (madvise(reinterpret_cast<void*>(mapping.start), length, MADV_DONTNEED) == 0) {
      released += mapping.residentBytes;
    }
  }
  return released;
}

}  // namespace orvane
