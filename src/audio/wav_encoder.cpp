/*
 * Builds a WAV image in memory: a 44-byte header, then the samples. Every number goes out byte by
 * byte, lowest first, so the host's own byte order does not matter.
 */
#include "audio/wav_encoder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace orvane {

namespace {

void putTag(std::vector<unsigned char>& out, std::string_view tag) {
  out.insert(out.end(), tag.begin(), tag.end());
}

void putLe(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

std::vector<unsigned char> encodeMonoWav16(const std::vector<std::int16_t>& samples,
                                           std::uint32_t sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts what follows this field, so the tag and the size itself are left out of the 44: 100
  // samples give 36 + 200 = 236.
  putLe(out, 36 + dataBytes, 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putLe(out, 16, 4);              // size of the format block
  putLe(out, 1, 2);               // PCM
  putLe(out, 1, 2);               // channels
  putLe(out, sampleRate, 4);
  putLe(out, sampleRate * 2, 4);  // bytes per second
  putLe(out, 2, 2);               // bytes per frame
  putLe(out, 16, 2);              // bits per sample
  putTag(out, "data");
  putLe(out, dataBytes, 4);
  // Through uint16_t a negative sample keeps its 16-bit pattern: -2 becomes 0xFFFE, written as FE
  // FF.
  for (std::int16_t s : samples) putLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> out;
  out.reserve(samples.size());
  for (float s : samples) {
    float clipped = std::clamp(s, -1.0f, 1.0f);
    // A factor of 32768 would overflow at 1.0; with 32767 the ends are 32767 and -32767.
    out.push_back(static_cast<std::int16_t>(std::lround(clipped * 32767.0f)));
  }
  return out;
}

}  // namespace orvane
