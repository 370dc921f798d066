/*
 * Two sounds are computed sample by sample as floats in time order, converted to 16-bit and
 * wrapped as a WAV image. Both shape their signal with a gain that rises from zero and falls
 * almost to zero at the last sample, because a sudden jump at either end would click.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "audio/wav_encoder.h"

namespace orvane::audiogen {

namespace {

constexpr std::uint32_t kRate = 22050;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A fixed-seed generator, so every build writes the same files.
class Noise {
 public:
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  // Must not be zero: shifts and XORs would then give zero for ever.
  std::uint32_t state_ = 0x9E3779B9u;
};

}  // namespace

std::vector<unsigned char> explosion() {
  const int length = static_cast<int>(kRate * 0.9);
  std::vector<float> out(length);
  Noise noise;
  double low = 0, lower = 0, phase = 0;
  for (int i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The noise darkens as it fades: the filter closes from bright to dull.
    const double cutoff = 3000.0 * std::exp(-t * 4.0) + 150.0;
    // Coefficient of a one-pole low-pass, about 0.59 at 3150 Hz and 0.06 near the end. Two such
    // stages run in series.
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
    low += a * (noise.next() - low);
    lower += a * (low - lower);
    // Phase is summed per sample because the pitch glides from 95 Hz to about 43 Hz.
    phase += kTwoPi * (70.0 * std::exp(-t * 1.5) + 25.0) / kRate;
    const double attack = std::min(1.0, t / 0.004);
    const double decay = std::exp(-t * 5.0);
    const double tail = std::min(1.0, (length - i) / (kRate * 0.05));
    out[i] = static_cast<float>(attack * decay * tail * (1.2 * lower + 0.3 * std::sin(phase)));
  }
  return encodeMonoWav16(toPcm16(out), kRate);
}

std::vector<unsigned char> beep() {
  const int length = static_cast<int>(kRate * 0.15);
  std::vector<float> out(length);
  for (int i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Rises over 100 samples, falls over the last 400.
    const double edge = std::min({1.0, i / 100.0, (length - i) / 400.0});
    const double tone = std::sin(kTwoPi * 880 * t) + 0.2 * std::sin(kTwoPi * 2640 * t);
    out[i] = static_cast<float>(0.35 * edge * tone);
  }
  return encodeMonoWav16(toPcm16(out), kRate);
}

}  // namespace orvane::audiogen
