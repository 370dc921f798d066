#include "backends/sdl_audio/sdl_mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "audio/builtin_sound.h"
#include "audio/silent_audio_device.h"

namespace orvane {

namespace {

constexpr int kSoundChannel = 0;
// Self-voicing's lines play on a channel of their own, at full level.
constexpr int kSpeechChannel = 1;
// Sounds a scene names over and over (the attack scene's two) stay decoded; a long run of
// different ones starts the cache afresh.
constexpr std::size_t kMaxCachedSounds = 32;
// Larger sound files are not loaded: a sound is decoded whole into memory before it plays.
constexpr std::uintmax_t kMaxSoundFileBytes = 64u << 20;
// A decoded MIDI file's tail is quieter than this (16-bit samples) where nothing plays.
constexpr int kSilenceLevel = 16;

// SDL_mixer's hooks carry no pointer of ours, so what they report lives here; only one
// device is open at a time.
std::atomic<int> pendingMusicEnds{0};
std::mutex soundMutex;
std::condition_variable soundFinished;
bool soundDone = true;

// An event of its own wakes the game's loop, which sleeps while nothing else changes.
std::atomic<Uint32> musicEndEvent{0};

void wakeGameLoop() {
  if (const Uint32 type = musicEndEvent.load(); type != 0 && type != static_cast<Uint32>(-1)) {
    SDL_Event wake{};
    wake.type = type;
    SDL_PushEvent(&wake);
  }
}

void SDLCALL onMusicFinished() {
  pendingMusicEnds.fetch_add(1);
  wakeGameLoop();
}

void SDLCALL onChannelFinished(int channel) {
  if (channel != kSoundChannel) return;
  {
    std::lock_guard<std::mutex> lock(soundMutex);
    soundDone = true;
  }
  soundFinished.notify_all();
}

bool isMidiFile(const std::filesystem::path& file) {
  char magic[4] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(magic, sizeof magic);
  return in.gcount() == 4 && magic[0] == 'M' && magic[1] == 'T' && magic[2] == 'h' &&
         magic[3] == 'd';
}

// Cuts the silence a MIDI decoder leaves after the last note, which would otherwise hold
// the game still for seconds after a short fanfare.
void trimSilentTail(Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS) return;
  const Uint32 frameBytes = 2u * static_cast<Uint32>(channels);
  const Sint16* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
  Uint32 frames = chunk->alen / frameBytes;
  while (frames > 0) {
    bool loud = false;
    for (int c = 0; c < channels; ++c) {
      loud = loud || std::abs(samples[(frames - 1) * channels + c]) > kSilenceLevel;
    }
    if (loud) break;
    --frames;
  }
  chunk->alen = frames * frameBytes;
}

double chunkSeconds(const Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  const int sampleBytes = SDL_AUDIO_BITSIZE(format) / 8;
  return static_cast<double>(chunk->alen) / (static_cast<double>(frequency) * channels * sampleBytes);
}

bool openMixerOutput() {
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
    std::fprintf(stderr, "orvane: cannot open the audio output (%s); playing without sound\n",
                 Mix_GetError());
    return false;
  }
  return true;
}

// The sound banks SDL_mixer loads, in its order.
std::vector<std::string> soundFontList() {
  std::vector<std::string> banks;
  const char* paths = Mix_GetSoundFonts();
  if (!paths) return banks;
  std::string current;
  for (const char* c = paths;; ++c) {
    if (*c == '\0' || *c == ':' || *c == ';') {
      if (!current.empty()) banks.push_back(current);
      current.clear();
      if (*c == '\0') break;
    } else {
      current += *c;
    }
  }
  return banks;
}

std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(maxBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() > static_cast<std::streamsize>(maxBytes)) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace

std::unique_ptr<AudioDevice> openAudioDevice(const std::string& soundFont,
                                             const MusicCacheOptions& cache) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "orvane: no audio output (%s); playing without sound\n", SDL_GetError());
    return std::make_unique<SilentAudioDevice>();
  }
  // The output is tried once here; afterwards it is open only while something plays (from
  // the game's first step on).
  if (!openMixerOutput()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentAudioDevice>();
  }
  // A sound bank the player chose through SDL_SOUNDFONTS wins over ours.
  if (!std::getenv("SDL_SOUNDFONTS") && !soundFont.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(soundFont, ec)) {
      std::fprintf(stderr, "orvane: sound bank %s not found; MIDI music will not be heard\n",
                   soundFont.c_str());
    }
    Mix_SetSoundFonts(soundFont.c_str());
  }
  Mix_Init(MIX_INIT_MID | MIX_INIT_FLAC);
  std::unique_ptr<MusicCache> kept;
  if (cache.limitBytes > 0 && !cache.folder.empty()) {
    kept = std::make_unique<MusicCache>(cache.folder, cache.limitBytes);
  }
  return std::make_unique<SdlMixerDevice>(std::move(kept));
}

SdlMixerDevice::SdlMixerDevice(std::unique_ptr<MusicCache> cache) : cache_(std::move(cache)) {
  pendingMusicEnds.store(0);
  if (musicEndEvent.load() == 0) musicEndEvent.store(SDL_RegisterEvents(1));
  Mix_HookMusicFinished(onMusicFinished);
  Mix_ChannelFinished(onChannelFinished);
  outputOpen_ = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
  if (outputOpen_) configureOutput();
  const auto& wav = builtinSoundWav();
  builtin_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  // The idle output is closed at the game's first look at its notices (takeNotices), not
  // here: closing waits for SDL's audio thread to drain a buffer or two, which would hold
  // back the first frame.
}

SdlMixerDevice::~SdlMixerDevice() {
  // The keeping thread synthesises with the FluidSynth that SDL_mixer shares: it stops before
  // the mixer is taken down.
  cache_.reset();
  if (outputOpen_) Mix_HaltChannel(-1);
  closeMusic();
  Mix_HookMusicFinished(nullptr);
  Mix_ChannelFinished(nullptr);
  if (speech_) Mix_FreeChunk(speech_);
  for (auto& [path, chunk] : sounds_) Mix_FreeChunk(chunk);
  if (builtin_) Mix_FreeChunk(builtin_);
  if (outputOpen_) Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerDevice::configureOutput() {
  Mix_AllocateChannels(2);
  Mix_VolumeMusic(musicLevel_ * MIX_MAX_VOLUME / 100);
  Mix_Volume(kSoundChannel, soundLevel_ * MIX_MAX_VOLUME / 100);
  Mix_Volume(kSpeechChannel, MIX_MAX_VOLUME);
}

bool SdlMixerDevice::ensureOutput() {
  if (outputOpen_) return true;
  if (!openMixerOutput()) return false;
  outputOpen_ = true;
  configureOutput();
  return true;
}

void SdlMixerDevice::closeOutputIfSilent() {
  // Paused music counts as playing here; the callers halt it first when it should not.
  if (!outputOpen_ || Mix_PlayingMusic() || Mix_Playing(-1)) return;
  Mix_CloseAudio();
  outputOpen_ = false;
}

void SdlMixerDevice::haltMusic() {
  silentPlay_ = false;
  resumeAt_ = 0;
  if (outputOpen_) Mix_HaltMusic();
  // Halting reports an end as well, and any end still waiting belongs to the halted piece.
  pendingMusicEnds.store(0);
}

void SdlMixerDevice::openMusic(const std::filesystem::path& file) {
  closeMusic();
  // Loading converts to the output's format, so the output must be open.
  if (!ensureOutput()) return;
  std::optional<KeepRequest> keep;
  if (cache_ && isMidiFile(file)) {
    if (auto kept = keptPieceFor(file, keep)) {
      music_ = Mix_LoadMUS(kept->c_str());
      if (music_) keptFile_ = *kept;
    }
  }
  if (!music_) music_ = Mix_LoadMUS(file.string().c_str());
  // Synthesis for keeping starts only once the live synthesiser is made: FluidSynth sets up
  // its shared tables when the first one is created, and that must not happen on two
  // threads at once.
  if (keep) cache_->keepLater(keep->key, std::move(keep->midi), std::move(keep->banks));
  if (!music_) closeOutputIfSilent();
}

std::optional<std::filesystem::path> SdlMixerDevice::keptPieceFor(
    const std::filesystem::path& midiFile, std::optional<KeepRequest>& keep) {
  auto midi = readSmallFile(midiFile, MusicCache::kMaxMidiBytes);
  if (!midi) return std::nullopt;
  std::vector<std::string> banks = soundFontList();
  std::string key = cache_->keyFor(*midi, banks);
  if (auto kept = cache_->find(key)) return kept;
  keep = KeepRequest{std::move(key), std::move(*midi), std::move(banks)};
  return std::nullopt;
}

void SdlMixerDevice::rewindMusic() {
  // Seeking a sequencer stops it at the start; the next play starts from there. The output
  // stays open: a play follows at once.
  if (music_) haltMusic();
}

void SdlMixerDevice::playMusic() {
  if (!music_ || (outputOpen_ && Mix_PlayingMusic()) || silentPlay_) return;
  startMusic();
}

void SdlMixerDevice::startMusic() {
  // Silent music is only noted as playing: it starts when its level comes back.
  if (musicLevel_ == 0) {
    silentPlay_ = true;
    closeOutputIfSilent();
    return;
  }
  if (!ensureOutput()) return;
  Mix_PlayMusic(music_, -1);
  if (resumeAt_ > 0) Mix_SetMusicPosition(resumeAt_);
  resumeAt_ = 0;
}

void SdlMixerDevice::setLevels(int musicLevel, int soundLevel) {
  playerMusicLevel_ = musicLevel;
  playerSoundLevel_ = soundLevel;
  applyLevels(silenced_ ? 0 : musicLevel, silenced_ ? 0 : soundLevel);
}

void SdlMixerDevice::setSilenced(bool silenced) {
  if (silenced == silenced_) return;
  silenced_ = silenced;
  applyLevels(silenced_ ? 0 : playerMusicLevel_, silenced_ ? 0 : playerSoundLevel_);
}

void SdlMixerDevice::applyLevels(int musicLevel, int soundLevel) {
  const int wasLevel = musicLevel_;
  musicLevel_ = std::clamp(musicLevel, 0, 100);
  soundLevel_ = std::clamp(soundLevel, 0, 100);
  if (outputOpen_) configureOutput();
  if (silentPlay_ && musicLevel_ > 0) {
    silentPlay_ = false;
    startMusic();
    return;
  }
  if (!music_ || !outputOpen_ || !Mix_PlayingMusic()) return;
  if (musicLevel_ == 0 && wasLevel > 0) {
    // Paused where it stands, and the output closed: a piece whose decoder knows its place
    // goes on from there when the level comes back, a synthesised one from its beginning.
    Mix_PauseMusic();
    const double at = Mix_GetMusicPosition(music_);
    haltMusic();
    silentPlay_ = true;
    resumeAt_ = at > 0 ? at : 0;
    closeOutputIfSilent();
  }
}

std::string SdlMixerDevice::musicMode() {
  if (!music_) return "";
  return silentPlay_ || (outputOpen_ && Mix_PlayingMusic()) ? "playing" : "stopped";
}

void SdlMixerDevice::stopMusic() {
  if (music_) haltMusic();
  closeOutputIfSilent();
}

void SdlMixerDevice::closeMusic() {
  if (!music_) return;
  haltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  keptFile_.clear();
  closeOutputIfSilent();
}

Mix_Chunk* SdlMixerDevice::soundFor(const std::optional<std::filesystem::path>& file) {
  if (!file) return nullptr;
  if (auto it = sounds_.find(*file); it != sounds_.end()) return it->second;
  std::error_code ec;
  if (std::filesystem::file_size(*file, ec) > kMaxSoundFileBytes && !ec) {
    std::fprintf(stderr, "orvane: %s: sound file too large to play\n", file->string().c_str());
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file->string().c_str());
  if (!chunk) return nullptr;
  if (isMidiFile(*file)) trimSilentTail(chunk);
  if (sounds_.size() >= kMaxCachedSounds) {
    for (auto& [path, cached] : sounds_) Mix_FreeChunk(cached);
    sounds_.clear();
  }
  sounds_.emplace(*file, chunk);
  return chunk;
}

void SdlMixerDevice::playSoundAndWait(const std::optional<std::filesystem::path>& file) {
  lastSound_ = {true, 0};
  if (!ensureOutput()) return;
  playOpenSoundAndWait(file);
  // Left open: closing waits for SDL's audio thread to drain, which would hold the game past
  // the sound's end. The game's next step closes it (takeNotices) if nothing plays by then.
}

void SdlMixerDevice::playOpenSoundAndWait(const std::optional<std::filesystem::path>& file) {
  Mix_Chunk* chunk = soundFor(file);
  lastSound_ = {chunk == nullptr, 0};
  if (!chunk) chunk = builtin_;
  if (!chunk || chunk->alen == 0) return;
  lastSound_.seconds = chunkSeconds(chunk);

  Mix_HaltChannel(kSoundChannel);
  {
    std::lock_guard<std::mutex> lock(soundMutex);
    soundDone = false;
  }
  if (Mix_PlayChannel(kSoundChannel, chunk, 0) < 0) return;
  // An output that stalls must not hold the game forever: give up a second after the sound
  // should have ended.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int>(lastSound_.seconds * 1000) + 1000);
  std::unique_lock<std::mutex> lock(soundMutex);
  if (!soundFinished.wait_until(lock, deadline, [] { return soundDone; })) {
    lock.unlock();
    Mix_HaltChannel(kSoundChannel);
  }
}

void SdlMixerDevice::stopSound() {
  if (!outputOpen_) return;
  Mix_HaltChannel(kSoundChannel);
  closeOutputIfSilent();
}

void SdlMixerDevice::playSpeech(std::vector<std::int16_t> samples, int sampleRate) {
  {
    std::lock_guard<std::mutex> lock(speechMutex_);
    pendingSpeech_ = SpeechLine{std::move(samples), sampleRate};
  }
  wakeGameLoop();
}

void SdlMixerDevice::stopSpeech() { playSpeech({}, 0); }

void SdlMixerDevice::startPendingSpeech() {
  std::optional<SpeechLine> line;
  {
    std::lock_guard<std::mutex> lock(speechMutex_);
    line.swap(pendingSpeech_);
  }
  if (!line) return;
  if (outputOpen_) Mix_HaltChannel(kSpeechChannel);
  if (speech_) Mix_FreeChunk(speech_);
  speech_ = nullptr;
  speechBytes_.clear();
  if (line->samples.empty() || line->sampleRate <= 0 || !ensureOutput()) return;
  // The line in the output's own format, kept until the next one replaces it.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels)) return;
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, line->sampleRate, format,
                        static_cast<Uint8>(channels), frequency) < 0) {
    return;
  }
  const std::size_t bytes = line->samples.size() * sizeof(std::int16_t);
  if (bytes > static_cast<std::size_t>(INT32_MAX / std::max(convert.len_mult, 1))) return;
  convert.len = static_cast<int>(bytes);
  speechBytes_.resize(bytes * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
  std::memcpy(speechBytes_.data(), line->samples.data(), bytes);
  convert.buf = speechBytes_.data();
  if (convert.needed && SDL_ConvertAudio(&convert) != 0) return;
  const int converted = convert.needed ? convert.len_cvt : convert.len;
  speech_ = Mix_QuickLoad_RAW(speechBytes_.data(), static_cast<Uint32>(converted));
  if (speech_) Mix_PlayChannel(kSpeechChannel, speech_, 0);
}

std::vector<MciNotify> SdlMixerDevice::takeNotices() {
  startPendingSpeech();
  const int ends = pendingMusicEnds.exchange(0);
  // A piece that stopped by itself leaves the output idle unless the game restarts it.
  if (ends == 0) closeOutputIfSilent();
  return std::vector<MciNotify>(static_cast<std::size_t>(ends), MciNotify::Successful);
}

}  // namespace orvane
