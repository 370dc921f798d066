#pragma once
// Writes small zip archives byte by byte for the tests, so that each can hold exactly the fault
// it is about: names in any bytes with or without the UTF-8 flag, the encryption flag, sizes
// that lie. Entries are stored (not compressed).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace orvane::testing {

struct ZipEntry {
  ZipEntry(std::string entryName, std::string bytes, bool utf8 = false, bool encryptedFlag = false,
           std::optional<std::uint32_t> claimed = std::nullopt)
      : name(std::move(entryName)),
        data(std::move(bytes)),
        utf8Flag(utf8),
        encrypted(encryptedFlag),
        claimedSize(claimed) {}

  std::string name;  // the bytes stored as the name
  std::string data;
  bool utf8Flag = false;
  bool encrypted = false;
  std::optional<std::uint32_t> claimedSize;  // the uncompressed size the headers claim
};

inline std::uint32_t zipCrc32(const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : data) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline std::string zipBytes(const std::vector<ZipEntry>& entries) {
  std::string out, central;
  auto u16 = [](std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [&](std::string& s, std::uint32_t v) {
    u16(s, v & 0xFFFF);
    u16(s, v >> 16);
  };
  for (const ZipEntry& e : entries) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    const unsigned flags = (e.utf8Flag ? 0x0800u : 0u) | (e.encrypted ? 1u : 0u);
    const std::uint32_t crc = zipCrc32(e.data);
    const auto stored = static_cast<std::uint32_t>(e.data.size());
    const std::uint32_t size = e.claimedSize.value_or(stored);
    auto header = [&](std::string& s, bool inCentral) {
      u32(s, inCentral ? 0x02014b50u : 0x04034b50u);
      if (inCentral) u16(s, 20);  // made by
      u16(s, 20);                 // needed
      u16(s, flags);
      u16(s, 0);  // stored
      u16(s, 0);  // time
      u16(s, 0x21);  // date: 1980-01-01
      u32(s, crc);
      u32(s, stored);
      u32(s, size);
      u16(s, static_cast<unsigned>(e.name.size()));
      u16(s, 0);  // extra
      if (inCentral) {
        u16(s, 0);  // comment
        u16(s, 0);  // disk
        u16(s, 0);  // internal attributes
        u32(s, 0);  // external attributes
        u32(s, offset);
      }
      s += e.name;
    };
    header(out, false);
    out += e.data;
    header(central, true);
  }
  const auto centralOffset = static_cast<std::uint32_t>(out.size());
  out += central;
  u32(out, 0x06054b50u);
  u16(out, 0);
  u16(out, 0);
  u16(out, static_cast<unsigned>(entries.size()));
  u16(out, static_cast<unsigned>(entries.size()));
  u32(out, static_cast<std::uint32_t>(central.size()));
  u32(out, centralOffset);
  u16(out, 0);
  return out;
}

inline void writeZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
  std::ofstream(file, std::ios::binary) << zipBytes(entries);
}

// Every file under `folder`, names relative to it, with the UTF-8 flag.
inline std::vector<ZipEntry> folderEntries(const std::filesystem::path& folder, const std::string& prefix = "") {
  std::vector<ZipEntry> entries;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    std::ifstream in(item.path(), std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    entries.push_back({prefix + item.path().lexically_relative(folder).generic_string(), std::move(data), true});
  }
  return entries;
}

}  // namespace orvane::testing
