#include "backends/speech/open_speaker.h"

#include <chrono>

#include "backends/speech/espeak_voice.h"
#include "backends/speech/speech_dispatcher_engine.h"
#include "speech/threaded_speaker.h"

namespace orvane {

namespace {

// A service that takes longer than this to answer at start is passed over.
constexpr auto kStartLimit = std::chrono::milliseconds(1500);

}  // namespace

std::unique_ptr<Speaker> openSpeaker(AudioDevice& audio, std::string& chosen) {
  auto service = std::make_unique<ThreadedSpeaker>(std::make_unique<SpeechDispatcherEngine>());
  if (service->started(kStartLimit)) {
    chosen = "speech-dispatcher";
    return service;
  }
  auto synthesiser = std::make_unique<ThreadedSpeaker>(std::make_unique<EspeakEngine>(audio));
  if (synthesiser->started(kStartLimit)) {
    chosen = "espeak-ng";
    return synthesiser;
  }
  chosen.clear();
  return std::make_unique<SilentSpeaker>();
}

}  // namespace orvane
