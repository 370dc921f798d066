// The read-mark file: any bytes read as marks; marks that were taken write back to bytes that
// read as the same marks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "reading/read_mark_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ReadMarksDecoded decoded = decodeReadMarks(bytes, "fuzz");
  if (decoded.problem != ReadMarksDecoded::Problem::None) return 0;
  // Asked about any line, the marks answer without reading past what they hold.
  for (const auto& [name, script] : decoded.marks.scripts()) {
    for (std::int32_t line :
         {0, 7, 8, static_cast<std::int32_t>(script.bits.size() * 8), ReadMarks::kMaxLine}) {
      (void)decoded.marks.isRead(name, script.contentHash, line);
    }
  }
  const ReadMarksDecoded again = decodeReadMarks(encodeReadMarks(decoded.marks, "fuzz"), "fuzz");
  if (again.problem != ReadMarksDecoded::Problem::None || !(again.marks == decoded.marks))
    std::abort();
  return 0;
}
