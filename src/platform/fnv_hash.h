#pragma once
#include <cstdint>
#include <string_view>

namespace orvane {

// FNV-1a, 64 bits: a stable hash of bytes (the same in every build), for telling an edited
// file from the one seen before and a damaged file from the one written.
constexpr std::uint64_t kFnv64Start = 0xcbf29ce484222325ULL;

constexpr std::uint64_t fnv1a64(std::string_view bytes, std::uint64_t hash = kFnv64Start) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace orvane
