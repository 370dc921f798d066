#include "audio/midi_render.h"

#include <fluidsynth.h>

#include <array>
#include <memory>

namespace orvane {

namespace {

// FluidSynth renders and runs its MIDI player in blocks of this many frames; asking for one
// block at a time shows in which block the player went back to its start.
constexpr int kBlockFrames = 64;
// Blocks handed to the sink at once.
constexpr int kBlocksPerChunk = 64;

struct SettingsDeleter {
  void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct PlayerDeleter {
  void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};

}  // namespace

std::string MidiRenderSettings::describe() const {
  return "fluidsynth " + std::string(fluid_version_str()) + " rate " + std::to_string(sampleRate) +
         " gain " + std::to_string(gain) + " s16 dithered, two passes";
}

LoopPoints renderMidiTwoPasses(std::string_view midi, const std::vector<std::string>& soundFonts,
                               const MidiRenderSettings& settings, const FrameSink& sink,
                               const std::atomic<bool>* cancel) {
  // Only a standard MIDI file (a header chunk, then a track chunk) is rendered: the player
  // takes some other bytes without complaint and then plays silence up to the budget.
  const auto bigEndian32 = [&midi](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(midi[at + i]);
    return v;
  };
  if (midi.size() < 22 || midi.substr(0, 4) != "MThd" || bigEndian32(4) < 6 ||
      bigEndian32(4) > midi.size() - 16 || midi.substr(8 + bigEndian32(4), 4) != "MTrk") {
    return {};
  }
  std::unique_ptr<fluid_settings_t, SettingsDeleter> fluidSettings(new_fluid_settings());
  if (!fluidSettings) return {};
  fluid_settings_setnum(fluidSettings.get(), "synth.sample-rate", settings.sampleRate);
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(fluidSettings.get()));
  if (!synth) return {};
  bool anyBank = false;
  for (const std::string& bank : soundFonts) {
    anyBank = fluid_synth_sfload(synth.get(), bank.c_str(), 1) != FLUID_FAILED || anyBank;
  }
  if (!anyBank) return {};
  // The player is destroyed before the synthesiser it drives.
  std::unique_ptr<fluid_player_t, PlayerDeleter> player(new_fluid_player(synth.get()));
  if (!player || fluid_player_add_mem(player.get(), midi.data(), midi.size()) != FLUID_OK) {
    return {};
  }
  // In SDL_mixer's order: the level is set as the piece starts.
  fluid_synth_set_gain(synth.get(), settings.gain);
  fluid_player_set_loop(player.get(), -1);
  if (fluid_player_play(player.get()) != FLUID_OK) return {};

  LoopPoints loops;
  std::vector<std::int16_t> chunk(static_cast<std::size_t>(kBlockFrames * kBlocksPerChunk * 2));
  std::uint64_t frames = 0;
  int lastTick = -1;
  std::uint64_t stillSince = 0;
  const std::uint64_t kStillFramesLimit = 10ull * static_cast<std::uint64_t>(settings.sampleRate);
  while (loops.secondLoop == 0) {
    int filled = 0;
    for (; filled < kBlocksPerChunk && loops.secondLoop == 0; ++filled) {
      std::int16_t* block = chunk.data() + static_cast<std::ptrdiff_t>(filled) * kBlockFrames * 2;
      if (fluid_synth_write_s16(synth.get(), kBlockFrames, block, 0, 2, block, 1, 2) != FLUID_OK) {
        return {};
      }
      // The player runs before each block: a tick lower than the last one means it went back
      // to the start of the piece at the beginning of this block.
      const int tick = fluid_player_get_current_tick(player.get());
      if (tick < lastTick) {
        if (loops.firstLoop == 0) {
          loops.firstLoop = frames;
        } else {
          loops.secondLoop = frames;
        }
      }
      // A player whose clock stands still (a file the player took but cannot read) would
      // render silence up to the budget: ten seconds without a tick are enough to give up.
      if (tick != lastTick) stillSince = frames;
      if (frames - stillSince > kStillFramesLimit) return {};
      lastTick = tick;
      frames += kBlockFrames;
      if (fluid_player_get_status(player.get()) != FLUID_PLAYER_PLAYING) return {};
    }
    // The block that starts the third pass is not part of the two kept.
    const int keep = loops.secondLoop != 0 ? filled - 1 : filled;
    if (keep > 0 && !sink(std::span<const std::int16_t>(
                        chunk.data(), static_cast<std::size_t>(keep) * kBlockFrames * 2))) {
      return {};
    }
    if (frames > settings.maxFrames) return {};
    if (cancel && cancel->load()) return {};
  }
  return loops;
}

}  // namespace orvane
