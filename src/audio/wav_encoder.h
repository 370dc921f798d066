#pragma once
#include <cstdint>
#include <vector>

namespace orvane {

// A complete RIFF/WAVE file image: 16-bit signed PCM, one channel, little-endian fields.
std::vector<unsigned char> encodeMonoWav16(const std::vector<std::int16_t>& samples,
                                           std::uint32_t sampleRate);

// Turns samples in [-1, 1] into 16-bit ones, clipping anything outside.
std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);

}  // namespace orvane
