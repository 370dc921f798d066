/*
 * Synthesises a two-tone WAV image on the first call and returns the same buffer on later ones.
 */
#include "audio/builtin_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/wav_encoder.h"

namespace orvane {

namespace {

std::vector<unsigned char> makeBlip() {
  constexpr std::uint32_t kRate = 22050;
  constexpr int kLength = kRate / 4;
  std::vector<float> samples(kLength);
  double phase = 0;
  for (int i = 0; i < kLength; ++i) {
    // Two falling tones with soft edges, quiet enough not to startle.
    const double freq = i < kLength / 2 ? 660.0 : 440.0;
    // Adding up the phase keeps the wave unbroken where the pitch drops.
    phase += 2 * std::numbers::pi * freq / kRate;
    // Fades in over 200 samples and out over the last 600: at i = 100 the factor is 0.5.
    const double edge = std::min({1.0, i / 200.0, (kLength - i) / 600.0});
    samples[i] = static_cast<float>(0.3 * edge * std::sin(phase));
  }
  return encodeMonoWav16(toPcm16(samples), kRate);
}

}  // namespace

const std::vector<unsigned char>& builtinSoundWav() {
  static const std::vector<unsigned char> wav = makeBlip();
  return wav;
}

}  // namespace orvane
