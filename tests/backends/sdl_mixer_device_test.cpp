// Plays the sample music and sounds through SDL_mixer's disk driver, which writes to
// /dev/null faster than real time, so no sound card is needed.
#include "backends/sdl_audio/sdl_mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "audio/kept_piece_file.h"
#include "audio/music_player.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;

// What the mixer has put out so far, and the longest run of silence after the first sound.
std::atomic<long> framesOut{0};
std::atomic<long> firstLoud{-1};
std::atomic<long> lastLoud{-1};
std::atomic<long> longestGap{0};
// Every sample put out while `capturing` is set.
std::atomic<bool> capturing{false};
std::mutex capturedMutex;
std::vector<Sint16> captured;

void SDLCALL watchOutput(void*, Uint8* stream, int len) {
  const Sint16* s = reinterpret_cast<const Sint16*>(stream);
  const long frames = len / 4;
  const long base = framesOut.load();
  for (long i = 0; i < frames; ++i) {
    if (std::abs(s[2 * i]) <= 30 && std::abs(s[2 * i + 1]) <= 30) continue;
    const long at = base + i;
    if (firstLoud.load() < 0) firstLoud.store(at);
    if (lastLoud.load() >= 0 && at - lastLoud.load() > longestGap.load()) {
      longestGap.store(at - lastLoud.load());
    }
    lastLoud.store(at);
  }
  framesOut.fetch_add(frames);
  if (capturing.load()) {
    std::lock_guard<std::mutex> lock(capturedMutex);
    captured.insert(captured.end(), s, s + 2 * frames);
  }
}

// Index of the first frame of `samples` that is not silent.
std::size_t firstSound(const std::vector<Sint16>& samples) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0) return i / 2;
  }
  return samples.size() / 2;
}

class SdlMixerDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    root_ = fs::temp_directory_path() /
            ("orvane_sdl_audio_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "MUSIC");
    for (const char* name : {"open.mid", "fight.mid", "bakuha1.wav"}) {
      fs::copy_file(fs::path(ORVANE_SAMPLE_MUSIC_DIR) / name, root_ / "MUSIC" / name);
    }
    std::ofstream(root_ / "MUSIC" / "junk.wav") << "RIFF but not really a wave file";
    files_ = GameFiles(root_, root_ / "save");

    device_ = openAudioDevice(kDefaultSoundFont, {root_ / "cache", 1 << 30});
    mixer_ = dynamic_cast<SdlMixerDevice*>(device_.get());
    ASSERT_NE(mixer_, nullptr) << "SDL's disk audio driver did not open";
    // The game's first step looks at the notices, which closes the idle output.
    EXPECT_TRUE(device_->takeNotices().empty());
    framesOut = 0;
    firstLoud = lastLoud = -1;
    longestGap = 0;
    Mix_SetPostMix(watchOutput, nullptr);
  }
  void TearDown() override {
    Mix_SetPostMix(nullptr, nullptr);
    device_.reset();
    fs::remove_all(root_);
  }
  // Waits until the mixer has put out `seconds` of sound after frame `from` (the disk driver
  // runs faster than real time), handing notices to the player as the shell's loop does.
  static bool waitForOutput(MusicPlayer& player, long from, double seconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (framesOut.load() - from < static_cast<long>(seconds * kRate)) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      player.pollNotices();
    }
    return true;
  }

  fs::path root_;
  GameFiles files_;
  std::unique_ptr<AudioDevice> device_;
  SdlMixerDevice* mixer_ = nullptr;
};

TEST_F(SdlMixerDeviceTest, SoundsPlayToTheirEndAndBadFilesFallBack) {
  MusicPlayer player(*device_, files_);
  struct Case {
    const char* path;
    bool builtin;
    double minSeconds, maxSeconds;
  };
  const Case cases[] = {
      {"MUSIC\\BAKUHA1.WAV", false, 0.85, 0.95},
      // The fanfare is about two seconds; the decoder's silent tail is cut off.
      {"MUSIC\\fight.mid", false, 1.8, 3.5},
      {"MUSIC\\none.wav", true, 0.24, 0.26},
      {"MUSIC\\junk.wav", true, 0.24, 0.26},
  };
  for (const Case& c : cases) {
    const long before = framesOut.load();
    player.playSound(c.path);
    const auto report = mixer_->lastSound();
    EXPECT_EQ(report.builtin, c.builtin) << c.path;
    EXPECT_GE(report.seconds, c.minSeconds) << c.path;
    EXPECT_LE(report.seconds, c.maxSeconds) << c.path;
    // Returned only once the sound had gone out (less one mixing buffer).
    EXPECT_GE(framesOut.load() - before, static_cast<long>((report.seconds - 0.1) * kRate))
        << c.path;
  }
  EXPECT_GE(firstLoud.load(), 0) << "nothing was heard";
  player.stopSound();
  EXPECT_FALSE(player.soundPlaying());
}

TEST_F(SdlMixerDeviceTest, MusicLoopsWithoutAGap) {
  MusicPlayer player(*device_, files_);
  player.playMusic("MUSIC\\OPEN.MID");
  const long started = framesOut.load();
  EXPECT_EQ(device_->musicMode(), "playing");
  // The title piece is 19.2 s long: let it pass its end twice.
  ASSERT_TRUE(waitForOutput(player, started, 45));
  EXPECT_EQ(device_->musicMode(), "playing");
  EXPECT_LT(firstLoud.load() - started, kRate / 2);
  EXPECT_LT(longestGap.load(), kRate / 2) << "the loop left a silence";

  player.stopMusic();
  EXPECT_EQ(device_->musicMode(), "");
  EXPECT_FALSE(Mix_PlayingMusic());
  player.pollNotices();  // the halt's notice is not handed on
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlMixerDeviceTest, SilentLevelsAreNotHeardAndSilentMusicIsNotSynthesised) {
  MusicPlayer player(*device_, files_);
  mixer_->setLevels(0, 0);
  player.playMusic("MUSIC\\OPEN.MID");
  // The game sees its piece playing; the synthesiser has not been started.
  EXPECT_EQ(device_->musicMode(), "playing");
  EXPECT_FALSE(Mix_PlayingMusic());
  // A silent sound still holds the game for its length.
  const long before = framesOut.load();
  player.playSound("MUSIC\\BAKUHA1.WAV");
  EXPECT_GE(framesOut.load() - before, static_cast<long>(0.75 * kRate));
  // Nothing audible left to play: the output is closed (at the game's next step) and puts out
  // nothing more.
  EXPECT_TRUE(device_->takeNotices().empty());
  EXPECT_FALSE(mixer_->outputOpen());
  EXPECT_LT(firstLoud.load(), 0) << "something was heard at level 0";

  // The level back: the piece starts; down to 0 again: it pauses where it stands.
  mixer_->setLevels(50, 0);
  EXPECT_TRUE(Mix_PlayingMusic());
  ASSERT_TRUE(waitForOutput(player, framesOut.load(), 1));
  EXPECT_GE(firstLoud.load(), 0) << "the music did not come back";
  mixer_->setLevels(0, 0);
  EXPECT_TRUE(Mix_PausedMusic());
  EXPECT_EQ(device_->musicMode(), "playing");
  const long quietFrom = framesOut.load();
  EXPECT_FALSE(mixer_->outputOpen()) << "paused music kept the output running";
  EXPECT_LT(lastLoud.load(), quietFrom + kRate / 10) << "paused music went on";
  mixer_->setLevels(100, 100);
  EXPECT_FALSE(Mix_PausedMusic());

  // Stopped while silent, it stays stopped when the level comes back.
  mixer_->setLevels(0, 0);
  player.stopMusic();
  mixer_->setLevels(100, 100);
  EXPECT_FALSE(Mix_PlayingMusic());
}

// With nothing to play the output is closed (no audio thread wakes); anything that plays
// opens it again.
TEST_F(SdlMixerDeviceTest, TheOutputIsOpenOnlyWhileSomethingPlays) {
  MusicPlayer player(*device_, files_);
  const auto outputIs = [&](bool open, const char* when) {
    EXPECT_EQ(mixer_->outputOpen(), open) << when;
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr) != 0, open) << when;
  };
  outputIs(false, "before anything played");
  player.playMusic("MUSIC\\open.mid");
  outputIs(true, "while a piece plays");
  ASSERT_TRUE(waitForOutput(player, framesOut.load(), 0.5));
  EXPECT_GE(firstLoud.load(), 0) << "the piece was not heard";
  player.stopMusic();
  outputIs(false, "after the piece stopped");

  player.playSound("MUSIC\\BAKUHA1.WAV");
  // The sound holds the game for its length and no longer: closing (which waits for SDL's
  // audio thread) is left to the game's next step.
  outputIs(true, "as the sound's wait ends");
  EXPECT_TRUE(device_->takeNotices().empty());
  outputIs(false, "after a sound played to its end");
  EXPECT_GE(mixer_->lastSound().seconds, 0.85);

  player.playMusic("MUSIC\\none.mid");
  outputIs(false, "with a piece that cannot be opened");
  player.stopMusic();
  mixer_->setLevels(0, 100);
  player.playMusic("MUSIC\\open.mid");
  outputIs(false, "with silent music");
  mixer_->setLevels(100, 100);
  outputIs(true, "once the music's level came back");
  player.stopMusic();
  outputIs(false, "after the piece stopped again");
}

// The first time a piece plays it is synthesised live and kept meanwhile; the next time it
// plays from the kept file: the same samples, and the same loop point, sample for sample.
TEST_F(SdlMixerDeviceTest, AKeptPiecePlaysAsSynthesisedAndLoopsAtTheSameSample) {
  MusicPlayer player(*device_, files_);
  const auto record = [&](double seconds) {
    {
      std::lock_guard<std::mutex> lock(capturedMutex);
      captured.clear();
    }
    capturing = true;
    player.playMusic("MUSIC\\fight.mid");
    const bool done = waitForOutput(player, framesOut.load(), seconds);
    player.stopMusic();
    capturing = false;
    std::lock_guard<std::mutex> lock(capturedMutex);
    return done ? captured : std::vector<Sint16>{};
  };
  const std::vector<Sint16> live = record(3);
  ASSERT_FALSE(live.empty());
  EXPECT_TRUE(mixer_->keptFile().empty()) << "played from a kept file the first time";
  mixer_->musicCache()->waitUntilIdle();

  player.playMusic("MUSIC\\fight.mid");
  const fs::path keptFile = mixer_->keptFile();
  player.stopMusic();
  ASSERT_FALSE(keptFile.empty()) << "the piece was not kept";
  const auto piece = checkKeptPiece(keptFile, keptFile.stem().string(), kRate);
  ASSERT_TRUE(piece.has_value());
  const std::vector<Sint16> kept = record(static_cast<double>(piece->frames) / kRate + 1.5);
  ASSERT_FALSE(kept.empty());

  // Both start on a mixing buffer of their own: line them up on the first sound.
  const std::size_t liveAt = firstSound(live), keptAt = firstSound(kept);
  ASSERT_LT(liveAt, live.size() / 2);
  const std::size_t start = keptAt;  // the piece's first sound, in frames of `kept`
  const std::size_t twoPasses = piece->frames - firstSound(*decodeKeptPiece(keptFile, 1 << 22));
  ASSERT_LE(liveAt + twoPasses, live.size() / 2);
  ASSERT_LE(start + twoPasses + piece->loopLength, kept.size() / 2);
  // The first pass is the live one sample for sample; in the second, SDL_mixer's player
  // carries the first pass's state slightly differently, a few steps at most.
  const std::size_t firstPass = piece->loopStart - (piece->frames - twoPasses);
  long differing = 0;
  int largest = 0;
  for (std::size_t i = 0; i < 2 * twoPasses; ++i) {
    const int difference = std::abs(live[2 * liveAt + i] - kept[2 * start + i]);
    if (i < 2 * firstPass) differing += difference != 0;
    largest = std::max(largest, difference);
  }
  EXPECT_EQ(differing, 0) << "the kept piece is not what was synthesised live";
  EXPECT_LT(largest, 256) << "the kept second pass is not the live one";
  // Past its second pass the piece goes back to the second pass's first sample.
  const std::size_t loopEnd = start + twoPasses, loopStart = loopEnd - piece->loopLength;
  differing = 0;
  for (std::size_t i = 0; i < 2 * piece->loopLength; ++i) {
    differing += kept[2 * loopEnd + i] != kept[2 * loopStart + i];
  }
  EXPECT_EQ(differing, 0) << "the kept loop is not joined at its loop point";
  EXPECT_NE(kept[2 * loopEnd - 2], 0) << "the join should fall inside sound";
}

TEST_F(SdlMixerDeviceTest, ReplacingAndMissingPiecesLeaveAtMostOne) {
  MusicPlayer player(*device_, files_);
  player.playMusic("MUSIC\\open.mid");
  player.playMusic("MUSIC\\fight.mid");
  EXPECT_EQ(device_->musicMode(), "playing");
  EXPECT_EQ(player.musicFile(), "MUSIC\\fight.mid");

  player.playMusic("MUSIC\\none.mid");
  EXPECT_TRUE(player.musicOpen());
  EXPECT_EQ(device_->musicMode(), "");
  EXPECT_FALSE(Mix_PlayingMusic());
  player.onMciNotify(MciNotify::Successful);
  EXPECT_FALSE(Mix_PlayingMusic());
  player.stopMusic();
  EXPECT_FALSE(player.musicOpen());
}

}  // namespace
}  // namespace orvane
