#pragma once
#include <atomic>
#include <string>

#include "speech/threaded_speaker.h"

namespace orvane {

// The desktop's speech service (speech-dispatcher, through libspeechd), in Mandarin. It is
// used only when it already runs: the game starts no service of its own.
class SpeechDispatcherEngine final : public SpeechEngine {
 public:
  SpeechDispatcherEngine() = default;
  ~SpeechDispatcherEngine() override;
  SpeechDispatcherEngine(const SpeechDispatcherEngine&) = delete;
  SpeechDispatcherEngine& operator=(const SpeechDispatcherEngine&) = delete;

  bool start() override;
  bool speak(const std::string& utf8, const std::atomic<bool>& superseded) override;
  bool silence() override;
  std::string name() const override { return "speech-dispatcher"; }

 private:
  void* connection_ = nullptr;  // libspeechd's SPDConnection (an unnamed struct)
};

}  // namespace orvane
