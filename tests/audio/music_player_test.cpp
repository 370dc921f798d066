/*
 * Checks the music player by the commands it sends, using a fake device that logs each call
 * instead of making sound. Each fixture test gets its own scratch folder with small files under
 * Music, drives the player through it and compares the log, so the order of commands matters as
 * much as their presence. The fake's mode and pending notices change only when a test sets them or
 * the player takes the notices. The last test leaves the player out and steps SilentAudioDevice
 * through its states directly.
 */
#include "audio/music_player.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "audio/silent_audio_device.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Records the commands it is sent, the way the sequencer would see them.
class FakeDevice final : public AudioDevice {
 public:
  void openMusic(const fs::path& file) override {
    // Fails whichever test is running if the player opens a piece without closing the one before
    // it.
    EXPECT_FALSE(open) << "a second piece opened while one is open";
    open = true;
    log.push_back("open " + file.filename().string());
  }
  void rewindMusic() override { log.push_back("seek"); }
  void playMusic() override { log.push_back("play"); }
  // The query is logged too, so a test can tell a notice that was dropped at once from one that
  // led to asking the device.
  std::string musicMode() override {
    log.push_back("status");
    return mode;
  }
  void stopMusic() override { log.push_back("stop"); }
  void closeMusic() override {
    open = false;
    log.push_back("close");
  }
  void playSoundAndWait(const std::optional<fs::path>& file) override {
    log.push_back("sound " + (file ? file->filename().string() : std::string("<default>")));
  }
  void stopSound() override { log.push_back("stop sound"); }
  // Empties the queue while handing it over, so a notice is delivered once.
  std::vector<MciNotify> takeNotices() override {
    std::vector<MciNotify> out(notices.begin(), notices.end());
    notices.clear();
    return out;
  }

  std::vector<std::string> log;
  std::deque<MciNotify> notices;
  // Playing does not change this, so a successful notice finds the piece stopped unless a test
  // sets another mode.
  std::string mode = "stopped";
  bool open = false;
};

using Log = std::vector<std::string>;

class MusicPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("orvane_audio_" + std::string(
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run of the same test may have left.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Music");
    for (const char* name : {"open.mid", "Battle.MID", "bakuha1.wav"}) touch(name);
    files_ = GameFiles(root_, root_ / "save");
  }
  void TearDown() override { fs::remove_all(root_); }
  void touch(const std::string& name) { std::ofstream(root_ / "Music" / name) << "x"; }

  fs::path root_;
  GameFiles files_;
  FakeDevice device_;
  // Declared last because it is built from device_ and files_, which must be constructed before it
  // and outlive it.
  MusicPlayer player_{device_, files_};
};

// The requested names differ in case from the files on disk: BATTLE.MID opens Battle.MID, while
// musicFile() gives back the name as requested.
TEST_F(MusicPlayerTest, SecondPieceClosesTheFirstBeforeOpening) {
  player_.playMusic("MUSIC\\open.mid");
  player_.playMusic("MUSIC\\BATTLE.MID");
  EXPECT_EQ(device_.log, (Log{"open open.mid", "seek", "play", "stop", "close",
                              "open Battle.MID", "seek", "play"}));
  EXPECT_TRUE(player_.musicOpen());
  EXPECT_EQ(player_.musicFile(), "MUSIC\\BATTLE.MID");
}

TEST_F(MusicPlayerTest, PieceThatEndedStartsAgain) {
  player_.playMusic("MUSIC\\open.mid");
  device_.log.clear();
  // Two notices in one poll are handled one after the other, each with its own status query and
  // restart. The piece is rewound, not opened again.
  device_.notices = {MciNotify::Successful, MciNotify::Successful};
  player_.pollNotices();
  EXPECT_EQ(device_.log, (Log{"status", "seek", "play", "status", "seek", "play"}));
  EXPECT_TRUE(device_.notices.empty());
}

// The notice status is tested before the mode: anything but Successful leaves the log empty,
// without even a status query.
TEST_F(MusicPlayerTest, OnlyASuccessfulEndOfAStoppedPieceRestarts) {
  struct Case {
    MciNotify status;
    std::string mode;
    Log expected;
  };
  const Case cases[] = {
      {MciNotify::Successful, "stopped", {"status", "seek", "play"}},
      {MciNotify::Successful, "playing", {"status"}},
      {MciNotify::Successful, "seeking", {"status"}},
      {MciNotify::Successful, "", {"status"}},  // the piece never opened
      {MciNotify::Aborted, "stopped", {}},
      {MciNotify::Superseded, "stopped", {}},
      {MciNotify::Failure, "stopped", {}},
  };
  player_.playMusic("MUSIC\\open.mid");
  for (const Case& c : cases) {
    device_.log.clear();
    device_.mode = c.mode;
    player_.onMciNotify(c.status);
    EXPECT_EQ(device_.log, c.expected) << "status " << static_cast<int>(c.status) << " mode "
                                       << c.mode;
  }
}

// The fake would still answer "stopped" here, so the empty log shows that the player checks its
// own open state before it asks the device.
TEST_F(MusicPlayerTest, NoticeAfterStopMusicDoesNothing) {
  player_.playMusic("MUSIC\\open.mid");
  player_.stopMusic();
  EXPECT_FALSE(player_.musicOpen());
  EXPECT_EQ(player_.musicFile(), std::nullopt);
  device_.log.clear();
  player_.onMciNotify(MciNotify::Successful);
  EXPECT_TRUE(device_.log.empty());
}

TEST_F(MusicPlayerTest, StopMusicWithNothingOpenSendsNothing) {
  player_.stopMusic();
  player_.playMusic("MUSIC\\open.mid");
  player_.stopMusic();
  device_.log.clear();
  player_.stopMusic();
  EXPECT_TRUE(device_.log.empty());
}

// No open command is sent for a file that is not found, yet seek and play follow, and the player's
// own state counts as open. That is why the later stop sends stop and close.
TEST_F(MusicPlayerTest, MissingPieceIsNotHeardButCountsAsOpen) {
  player_.playMusic("MUSIC\\none.mid");
  EXPECT_EQ(device_.log, (Log{"seek", "play"}));
  EXPECT_TRUE(player_.musicOpen());
  player_.stopMusic();  // stop and close still go out and fail harmlessly
  EXPECT_EQ(device_.log, (Log{"seek", "play", "stop", "close"}));
}

TEST_F(MusicPlayerTest, PathTooLongForTheOpenCommandIsNotOpened) {
  // "MUSIC\" and ".mid" around the name: 6 + name + 4 bytes.
  const std::string longest(MusicPlayer::kMaxMusicPathBytes - 10, 'a');
  // One byte over the limit: 6 + (max - 9) + 4 = max + 1, where the name above gives exactly max.
  const std::string tooLong(MusicPlayer::kMaxMusicPathBytes - 9, 'b');
  // Both files exist, so a missing open command comes from the length and not from a failed
  // lookup.
  touch(longest + ".mid");
  touch(tooLong + ".mid");

  player_.playMusic("MUSIC\\" + longest + ".mid");
  EXPECT_EQ(device_.log.front(), "open " + longest + ".mid");
  device_.log.clear();
  player_.playMusic("MUSIC\\" + tooLong + ".mid");
  // The piece before is still stopped and closed first; only the open command is left out.
  EXPECT_EQ(device_.log, (Log{"stop", "close", "seek", "play"}));
  EXPECT_TRUE(player_.musicOpen());
}

// Two sounds need only one stop: the first stopSound() clears the playing state, and the second
// sends nothing.
TEST_F(MusicPlayerTest, StopSoundOnlyAfterPlaySound) {
  player_.stopSound();
  EXPECT_TRUE(device_.log.empty());
  EXPECT_FALSE(player_.soundPlaying());

  player_.playSound("music\\BAKUHA1.WAV");
  player_.playSound("MUSIC\\fight.mid");  // missing: the device plays its own sound
  EXPECT_TRUE(player_.soundPlaying());
  player_.stopSound();
  player_.stopSound();
  EXPECT_EQ(device_.log, (Log{"sound bakuha1.wav", "sound <default>", "stop sound"}));
  EXPECT_FALSE(player_.soundPlaying());
}

// An empty mode means that no piece is open. Opening alone gives "stopped", and a stop by command
// leaves no notice behind.
TEST(SilentAudioDeviceTest, KeepsTheStateOfARealDevice) {
  SilentAudioDevice device;
  EXPECT_EQ(device.musicMode(), "");
  device.openMusic("open.mid");
  EXPECT_EQ(device.musicMode(), "stopped");
  device.playMusic();
  EXPECT_EQ(device.musicMode(), "playing");
  device.stopMusic();
  EXPECT_EQ(device.musicMode(), "stopped");
  device.closeMusic();
  device.playMusic();  // nothing open: nothing plays
  EXPECT_EQ(device.musicMode(), "");
  EXPECT_TRUE(device.takeNotices().empty());
}

}  // namespace
}  // namespace orvane
