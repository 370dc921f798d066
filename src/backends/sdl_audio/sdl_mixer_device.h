#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_device.h"
#include "audio/music_cache.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace orvane {

// The Debian General MIDI sound bank the game's music is rendered with.
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Where synthesised music is kept, and how much of it (0 bytes: nothing is kept, every piece
// is synthesised as it plays).
struct MusicCacheOptions {
  std::filesystem::path folder = defaultMusicCacheFolder();
  std::uint64_t limitBytes = 200ull << 20;
};

// The audio device for the game, or a silent one (with one line on stderr) when the machine
// has no usable audio output. Only one device may be open at a time.
std::unique_ptr<AudioDevice> openAudioDevice(const std::string& soundFont = kDefaultSoundFont,
                                             const MusicCacheOptions& cache = {});

// Music and sounds through SDL_mixer, in place of the Windows sequencer and PlaySound.
//
// Looping: a piece is handed to the decoder to repeat by itself, which joins the end to the
// beginning without a gap. The decoder's own end notice comes only after a silent tail
// (about 5 s with FluidSynth: a 19.2 s piece reports its end at 24.2 s), so restarting on
// that notice would leave a long hole in the music. A notice reaches the game only when the
// decoder does stop on its own; the game's rule then restarts the piece. Notices of the old
// piece are dropped whenever a piece is stopped, rewound, closed or replaced.
//
// Notices: SDL_mixer reports the end of a piece on its audio thread. The device only counts
// it there and pushes an event of its own, which wakes the game's loop; `takeNotices` (through
// `MusicPlayer::pollNotices`, which the shell calls from its loop) hands them to the game.
// Every other call runs on the game's thread as well.
//
// Kept music: the first time a MIDI piece plays it is synthesised live, as SDL_mixer does,
// while the music cache synthesises its first two passes into a file in the background. Once
// kept, the piece plays from that file (decoding FLAC costs a fraction of synthesising): the
// first two passes as they were synthesised, then the second for ever, joined at the same
// sample as the live loop.
//
// Silence: the output is open only while music or a sound plays. With nothing to play (no
// piece, silent music, between pieces) it is closed, so no audio thread wakes at all; it is
// opened again, in a few milliseconds, by the next piece or sound.
class SdlMixerDevice final : public AudioDevice {
 public:
  // Call only after SDL_mixer's audio has been opened (see `openAudioDevice`); the device
  // closes it again when destroyed.
  explicit SdlMixerDevice(std::unique_ptr<MusicCache> cache = nullptr);
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  void openMusic(const std::filesystem::path& file) override;
  void rewindMusic() override;
  void playMusic() override;
  std::string musicMode() override;
  void stopMusic() override;
  void closeMusic() override;
  void playSoundAndWait(const std::optional<std::filesystem::path>& file) override;
  void stopSound() override;
  std::vector<MciNotify> takeNotices() override;
  // From any thread: the line waits for the game's thread, which the device wakes, and
  // starts in its next `takeNotices`.
  void playSpeech(std::vector<std::int16_t> samples, int sampleRate) override;
  void stopSpeech() override;

  // What the last `playSoundAndWait` played: the built-in sound or the file, and for how
  // long (a decoded MIDI file loses its silent tail first).
  struct SoundReport {
    bool builtin = false;
    double seconds = 0;
  };
  SoundReport lastSound() const { return lastSound_; }

  // The music's and the sounds' levels, 0 to 100. Music at 0 is paused (or not started at
  // all), so neither the synthesiser nor the output runs; when its level comes back it goes
  // on where it stood if its decoder can seek (kept samples), else from its beginning. The
  // game sees it playing throughout. A sound at 0 still holds the game for its length.
  void setLevels(int musicLevel, int soundLevel) override;
  // Silent, as at level 0, until unsilenced; the player's levels are kept meanwhile.
  void setSilenced(bool silenced) override;

  // The kept file the open piece plays from, empty when it is synthesised live.
  const std::filesystem::path& keptFile() const { return keptFile_; }
  MusicCache* musicCache() { return cache_.get(); }

  // Whether SDL's audio output is open (an audio thread runs) at this moment.
  bool outputOpen() const { return outputOpen_; }

 private:
  Mix_Chunk* soundFor(const std::optional<std::filesystem::path>& file);
  // A piece to be kept once it has started live.
  struct KeepRequest {
    std::string key;
    std::string midi;
    std::vector<std::string> banks;
  };
  // The kept file for a MIDI piece, or nullopt with `keep` set when it should be kept.
  std::optional<std::filesystem::path> keptPieceFor(const std::filesystem::path& midiFile,
                                                    std::optional<KeepRequest>& keep);
  void playOpenSoundAndWait(const std::optional<std::filesystem::path>& file);
  void haltMusic();
  void startMusic();
  bool ensureOutput();
  void configureOutput();
  void closeOutputIfSilent();
  // The levels the output plays at now (the player's, or 0 while silenced).
  void applyLevels(int musicLevel, int soundLevel);
  void startPendingSpeech();

  std::unique_ptr<MusicCache> cache_;
  std::filesystem::path keptFile_;
  bool outputOpen_ = false;
  int musicLevel_ = 100;
  int soundLevel_ = 100;
  int playerMusicLevel_ = 100;  // as the player set them, kept while silenced
  int playerSoundLevel_ = 100;
  bool silenced_ = false;
  double resumeAt_ = 0;  // seconds into the piece where silent music goes on
  bool silentPlay_ = false;  // playing as far as the game knows, never started while silent
  _Mix_Music* music_ = nullptr;
  Mix_Chunk* builtin_ = nullptr;
  std::map<std::filesystem::path, Mix_Chunk*> sounds_;
  SoundReport lastSound_;
  // Self-voicing: the newest line handed in (no samples: silence), and the one playing.
  struct SpeechLine {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
  };
  std::mutex speechMutex_;
  std::optional<SpeechLine> pendingSpeech_;
  Mix_Chunk* speech_ = nullptr;
  std::vector<std::uint8_t> speechBytes_;
};

}  // namespace orvane
