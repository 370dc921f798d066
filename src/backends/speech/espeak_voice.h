#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_device.h"
#include "speech/threaded_speaker.h"

namespace orvane {

// Speech synthesised into memory: 16-bit mono samples.
struct SpeechSamples {
  std::vector<std::int16_t> samples;
  int sampleRate = 0;
};

// espeak-ng's library with its Mandarin voice ("cmn"), synthesising into memory. The library
// keeps one state for the whole process: one voice at a time, used from one thread.
class EspeakVoice {
 public:
  // The voice, or null when the library's data or its Mandarin voice is missing.
  static std::unique_ptr<EspeakVoice> open();
  ~EspeakVoice();
  EspeakVoice(const EspeakVoice&) = delete;
  EspeakVoice& operator=(const EspeakVoice&) = delete;

  // The line (UTF-8) as samples; stops early, with what it has, once `stopNow` turns true.
  SpeechSamples synthesise(const std::string& utf8, const std::atomic<bool>* stopNow = nullptr);

 private:
  explicit EspeakVoice(int sampleRate) : sampleRate_(sampleRate) {}
  int sampleRate_;
};

// The engine over that voice: each line synthesised on the speaker's thread and handed to the
// game's audio device, which plays it beside the music.
class EspeakEngine final : public SpeechEngine {
 public:
  explicit EspeakEngine(AudioDevice& audio) : audio_(audio) {}
  bool start() override;
  bool speak(const std::string& utf8, const std::atomic<bool>& superseded) override;
  bool silence() override;
  std::string name() const override { return "espeak-ng"; }

 private:
  AudioDevice& audio_;
  std::unique_ptr<EspeakVoice> voice_;
};

}  // namespace orvane
