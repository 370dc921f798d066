// Save files: any bytes laid over a fleet, then written back and read again. What a save
// holds must survive its own round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/fleet.h"
#include "data/save_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  Fleet fleet;
  decodeSaveRecord(std::span<const std::uint8_t>(data, size), fleet);
  const SaveRecord image = encodeSaveRecord(fleet);
  Fleet again;
  decodeSaveRecord(image, again);
  if (encodeSaveRecord(again) != image) std::abort();
  return 0;
}
