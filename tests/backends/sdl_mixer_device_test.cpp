// Plays the sample music and sounds through SDL_mixer's disk driver, which writes to
// /dev/null faster than real time, so no sound card is needed.
#include "backends/sdl_audio/sdl_mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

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

    device_ = openAudioDevice();
    mixer_ = dynamic_cast<SdlMixerDevice*>(device_.get());
    ASSERT_NE(mixer_, nullptr) << "SDL's disk audio driver did not open";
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
  ASSERT_TRUE(waitForOutput(player, framesOut.load(), 1));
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
  ASSERT_TRUE(waitForOutput(player, quietFrom, 1));
  EXPECT_LT(lastLoud.load(), quietFrom + kRate / 10) << "paused music went on";
  mixer_->setLevels(100, 100);
  EXPECT_FALSE(Mix_PausedMusic());

  // Stopped while silent, it stays stopped when the level comes back.
  mixer_->setLevels(0, 0);
  player.stopMusic();
  mixer_->setLevels(100, 100);
  EXPECT_FALSE(Mix_PlayingMusic());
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
