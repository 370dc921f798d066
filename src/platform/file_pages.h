#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane {

// A file mapped without write access (code and constants of the program and its libraries,
// font caches) whose pages in this process are all the file's own: giving them back loses
// nothing, as the next use reads them again from the page cache.
struct ReleasableMapping {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  std::size_t residentBytes = 0;  // of its pages, those this process holds
  bool operator==(const ReleasableMapping&) const = default;
};

// The releasable mappings among those listed in the text of /proc/<pid>/smaps: read-only or
// executable, of a file (not a device), holding pages, none of them a private copy (a library's
// relocated constants are read-only too, but their pages are the process's own and must stay).
// An entry cut short (no VmFlags line) is left out.
std::vector<ReleasableMapping> releasableMappings(std::string_view smaps);

// Gives back this process's pages of the releasable mappings, so that a game resting between
// blinks holds only the pages it touches: the system's cost of waking it grows with every page
// it holds. Returns the resident bytes given back; 0 where /proc/self/smaps cannot be read.
std::size_t releaseFilePages();

}  // namespace orvane
