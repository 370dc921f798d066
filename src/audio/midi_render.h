#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// How SDL_mixer drives FluidSynth for a piece that loops: the synthesiser's own defaults at
// the output's rate, the gain SDL_mixer gives full volume, 16-bit samples written with
// FluidSynth's dither, the player looping the file for ever.
struct MidiRenderSettings {
  int sampleRate = 44100;
  float gain = 1.2f;
  // The most frames a rendering may reach before it is given up (an endless or huge piece
  // plays live instead): ten minutes.
  std::uint64_t maxFrames = 10ull * 60 * 44100;
  // A text naming everything above and the synthesiser's version, for cache keys.
  std::string describe() const;
};

// Where the looping player went back to its start: the first pass is frames [0, firstLoop),
// the second [firstLoop, secondLoop). The second pass already carries the first one's
// reverberation, as every later pass does, so it is the one that repeats.
struct LoopPoints {
  std::uint64_t firstLoop = 0;
  std::uint64_t secondLoop = 0;
};

// Receives rendered 16-bit stereo frames (interleaved) as they are made; false stops the
// rendering (a full disk).
using FrameSink = std::function<bool(std::span<const std::int16_t> interleaved)>;

// Synthesises a MIDI file as SDL_mixer's FluidSynth player would with the same settings,
// through the first two passes of its loop, handing every frame to `sink`. Returns the loop
// points, or {} (both 0) when the file does not load, no sound bank loads, the piece does
// not loop within `maxFrames`, the sink refused, or `cancel` became true.
LoopPoints renderMidiTwoPasses(std::string_view midi, const std::vector<std::string>& soundFonts,
                               const MidiRenderSettings& settings, const FrameSink& sink,
                               const std::atomic<bool>* cancel = nullptr);

}  // namespace orvane
