// espeak-ng's Mandarin voice synthesising a GBK line into memory, and its engine handing the
// samples to the game's audio device (skipped where the voice data is not installed).
#include "backends/speech/espeak_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/gbk.h"

namespace orvane {
namespace {

// 你好，欢迎 (GBK) with a byte that is no GBK at the end: said as far as it converts.
constexpr std::string_view kGbkLine = "\xC4\xE3\xBA\xC3\xA3\xAC\xBB\xB6\xD3\xAD\xFF";

// The loudest sample of a stretch.
int peak(const std::vector<std::int16_t>& samples) {
  int loudest = 0;
  for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest;
}

// An audio device that keeps the speech it is handed.
class SpeechTaker final : public AudioDevice {
 public:
  void openMusic(const std::filesystem::path&) override {}
  void rewindMusic() override {}
  void playMusic() override {}
  std::string musicMode() override { return ""; }
  void stopMusic() override {}
  void closeMusic() override {}
  void playSoundAndWait(const std::optional<std::filesystem::path>&) override {}
  void stopSound() override {}
  std::vector<MciNotify> takeNotices() override { return {}; }
  void playSpeech(std::vector<std::int16_t> samples, int rate) override {
    played = std::move(samples);
    sampleRate = rate;
  }
  void stopSpeech() override { ++stops; }

  std::vector<std::int16_t> played;
  int sampleRate = 0;
  int stops = 0;
};

TEST(EspeakVoice, SynthesisesAGbkLineIntoSpeechThatIsNotSilence) {
  std::unique_ptr<EspeakVoice> voice = EspeakVoice::open();
  if (!voice) GTEST_SKIP() << "espeak-ng's data or its Mandarin voice (cmn) is not installed";
  const SpeechSamples speech = voice->synthesise(gbkToUtf8(kGbkLine));
  EXPECT_GT(speech.sampleRate, 8000);
  // Four syllables take well over a fifth of a second, and are loud somewhere.
  EXPECT_GT(speech.samples.size(), static_cast<std::size_t>(speech.sampleRate / 5));
  EXPECT_GT(peak(speech.samples), 1000);

  // A line given up at once yields (almost) nothing.
  const std::atomic<bool> stopNow{true};
  EXPECT_LT(voice->synthesise(gbkToUtf8(kGbkLine), &stopNow).samples.size(), speech.samples.size());
  // Only one voice at a time: the library's state is the process's.
  EXPECT_EQ(EspeakVoice::open(), nullptr);
}

TEST(EspeakVoice, TheEngineHandsEachLineToTheAudioDevice) {
  SpeechTaker audio;
  EspeakEngine engine(audio);
  if (!engine.start())
    GTEST_SKIP() << "espeak-ng's data or its Mandarin voice (cmn) is not installed";
  const std::atomic<bool> current{false};
  ASSERT_TRUE(engine.speak(gbkToUtf8(kGbkLine), current));
  EXPECT_GT(audio.sampleRate, 8000);
  EXPECT_GT(peak(audio.played), 1000);
  ASSERT_TRUE(engine.silence());
  EXPECT_EQ(audio.stops, 1);
}

}  // namespace
}  // namespace orvane
