// A zip campaign: any bytes opened as an archive, then every file in it read as the game reads
// its data (a bounded size; a lying size or checksum gives nothing).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/zip_campaign.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  std::string error;
  auto zip = ZipCampaign::fromBytes(std::vector<unsigned char>(data, data + size), "fuzz.zip", error);
  if (!zip) return 0;
  const std::vector<std::string> names = zip->fileNames();
  for (std::size_t i = 0; i < names.size() && i < 16; ++i) {
    zip->read(i, 1 << 20);
    zip->describe(i);
  }
  zip->find({"SIN", "MAIN.SIN"});
  return 0;
}
