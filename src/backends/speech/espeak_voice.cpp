#include "backends/speech/espeak_voice.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace orvane {

namespace {

// Where the library's callback writes: the line being synthesised.
struct Synthesis {
  SpeechSamples* out = nullptr;
  const std::atomic<bool>* stopNow = nullptr;
};

// A line longer than this (about three minutes at 22 kHz) is cut there.
constexpr std::size_t kMaxSamples = 4u << 20;

int collect(short* samples, int count, espeak_EVENT* events) {
  auto* synthesis = events != nullptr ? static_cast<Synthesis*>(events->user_data) : nullptr;
  if (synthesis == nullptr) return 0;
  if (samples != nullptr && count > 0) {
    synthesis->out->samples.insert(synthesis->out->samples.end(), samples, samples + count);
  }
  const bool stop = synthesis->stopNow != nullptr && synthesis->stopNow->load();
  return stop || synthesis->out->samples.size() > kMaxSamples ? 1 : 0;
}

// One voice at a time: the library's state is the process's. It is set up once and never
// taken down: espeak_Terminate waits for the library's own queue thread, and that wait can
// hang for ever; what the library holds is the process's until it ends.
std::mutex libraryMutex;
bool libraryOpen = false;
bool librarySetUp = false;
int librarySampleRate = 0;  // 0: the library or its Mandarin voice is missing

}  // namespace

std::unique_ptr<EspeakVoice> EspeakVoice::open() {
  std::lock_guard<std::mutex> lock(libraryMutex);
  if (libraryOpen) return nullptr;
  if (!librarySetUp) {
    librarySetUp = true;
    // DONT_EXIT: without its data the library would end the program.
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate > 0 && espeak_SetVoiceByName("cmn") == EE_OK) librarySampleRate = rate;
  }
  if (librarySampleRate <= 0) return nullptr;
  espeak_SetSynthCallback(collect);
  libraryOpen = true;
  return std::unique_ptr<EspeakVoice>(new EspeakVoice(librarySampleRate));
}

EspeakVoice::~EspeakVoice() {
  std::lock_guard<std::mutex> lock(libraryMutex);
  libraryOpen = false;
}

SpeechSamples EspeakVoice::synthesise(const std::string& utf8, const std::atomic<bool>* stopNow) {
  SpeechSamples out;
  out.sampleRate = sampleRate_;
  Synthesis synthesis{&out, stopNow};
  espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
               &synthesis);
  return out;
}

bool EspeakEngine::start() {
  voice_ = EspeakVoice::open();
  return voice_ != nullptr;
}

bool EspeakEngine::speak(const std::string& utf8, const std::atomic<bool>& superseded) {
  SpeechSamples line = voice_->synthesise(utf8, &superseded);
  // A line cut off by a newer one is not played: the newer one follows at once.
  if (!superseded) audio_.playSpeech(std::move(line.samples), line.sampleRate);
  return true;
}

bool EspeakEngine::silence() {
  audio_.stopSpeech();
  return true;
}

}  // namespace orvane
