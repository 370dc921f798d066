// Synthesised music kept on disk: what is kept is what the synthesiser made, bad kept files
// are synthesised again, and a half-written one is never taken.
#include "audio/music_cache.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/kept_piece_file.h"
#include "audio/midi_render.h"
#include "midi_song.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kBanks = {"/usr/share/sounds/sf2/TimGM6mb.sf2"};

// A half-second phrase with a note held across its end, so the loop cuts into sound.
std::string shortPiece(int pitch = 60) {
  audiogen::MidiSong song(240);
  song.program(0, 0);
  song.note(0, 0, 1, pitch, 100);
  song.note(0, 1, 1.5, pitch + 4, 100);
  song.endAt(2);
  const auto bytes = song.bytes();
  return std::string(bytes.begin(), bytes.end());
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// FluidSynth driven the way SDL_mixer drives it for a looping piece, in its 4096-frame
// buffers: `frames` frames of the live output.
std::vector<std::int16_t> liveRendering(const std::string& midi, std::size_t frames) {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", 44100);
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_synth_sfload(synth, kBanks[0].c_str(), 1);
  fluid_player_t* player = new_fluid_player(synth);
  fluid_player_add_mem(player, midi.data(), midi.size());
  fluid_synth_set_gain(synth, MidiRenderSettings{}.gain);
  fluid_player_set_loop(player, -1);
  fluid_player_play(player);
  std::vector<std::int16_t> out((frames + 4096) * 2);
  for (std::size_t at = 0; at < frames; at += 4096) {
    std::int16_t* buffer = out.data() + at * 2;
    fluid_synth_write_s16(synth, 4096, buffer, 0, 2, buffer, 1, 2);
  }
  delete_fluid_player(player);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  out.resize(frames * 2);
  return out;
}

class MusicCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("orvane_music_cache_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(MusicCacheTest, KeptSamplesEqualTheLiveRenderingThroughTwoPasses) {
  const std::string midi = shortPiece();
  std::vector<std::int16_t> rendered;
  const LoopPoints loops = renderMidiTwoPasses(midi, kBanks, {}, [&](auto frames) {
    rendered.insert(rendered.end(), frames.begin(), frames.end());
    return true;
  });
  // The phrase is half a second; the player goes back to its start on a block boundary.
  ASSERT_GT(loops.firstLoop, 0u);
  EXPECT_NEAR(static_cast<double>(loops.firstLoop), 22050, 64);
  EXPECT_NEAR(static_cast<double>(loops.secondLoop - loops.firstLoop), 22050, 64);
  ASSERT_EQ(rendered.size(), loops.secondLoop * 2);
  EXPECT_EQ(rendered, liveRendering(midi, loops.secondLoop)) << "not what plays live";

  MusicCache cache(root_ / "music", 1 << 30);
  const std::string key = cache.keyFor(midi, kBanks);
  ASSERT_TRUE(cache.keepNow(key, midi, kBanks));
  const auto file = cache.find(key);
  ASSERT_TRUE(file.has_value());
  const auto info = checkKeptPiece(*file, key, 44100);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->loopStart, loops.firstLoop);
  EXPECT_EQ(info->loopStart + info->loopLength, loops.secondLoop);
  EXPECT_EQ(decodeKeptPiece(*file, 1 << 20), rendered) << "the kept file is not lossless";
  // The loop cuts into a held note: the kept loop joins sound to sound, as the live one.
  EXPECT_NE(rendered[(loops.secondLoop - 1) * 2], 0);
}

TEST_F(MusicCacheTest, KeysDependOnThePieceTheBanksAndTheSettings) {
  MusicCache cache(root_, 1 << 30);
  MidiRenderSettings quieter;
  quieter.gain = 0.5f;
  MusicCache other(root_, 1 << 30, quieter);
  const std::string key = cache.keyFor(shortPiece(), kBanks);
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(key, cache.keyFor(shortPiece(), kBanks));
  EXPECT_NE(key, cache.keyFor(shortPiece(62), kBanks));
  // The same bank under another name is the same bank; one byte changed is another.
  const fs::path copy = root_ / "copy.sf2";
  fs::copy_file(kBanks[0], copy);
  EXPECT_EQ(key, cache.keyFor(shortPiece(), {copy.string()}));
  const fs::path changed = root_ / "changed.sf2";
  fs::copy_file(kBanks[0], changed);
  std::fstream(changed, std::ios::in | std::ios::out | std::ios::binary).seekp(-1, std::ios::end).put('!');
  EXPECT_NE(key, cache.keyFor(shortPiece(), {changed.string()}));
  EXPECT_NE(key, other.keyFor(shortPiece(), kBanks));
  EXPECT_EQ(cache.keyFor(shortPiece(), {(root_ / "missing.sf2").string()}), "");
}

TEST_F(MusicCacheTest, BadKeptFilesAreSynthesisedAgain) {
  const fs::path folder = root_ / "music";
  MusicCache cache(folder, 1 << 30);
  const std::string midi = shortPiece();
  const std::string key = cache.keyFor(midi, kBanks);
  ASSERT_TRUE(cache.keepNow(key, midi, kBanks));
  const fs::path file = folder / (key + ".flac");
  const std::string good = fileText(file);
  // Another piece's kept file, valid in itself.
  const std::string otherMidi = shortPiece(64);
  const std::string otherKey = cache.keyFor(otherMidi, kBanks);
  ASSERT_TRUE(cache.keepNow(otherKey, otherMidi, kBanks));
  const std::string foreignPiece = fileText(folder / (otherKey + ".flac"));

  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"cut in half", [&] { std::ofstream(file, std::ios::binary) << good.substr(0, good.size() / 2); }},
      {"cut by a byte", [&] { std::ofstream(file, std::ios::binary) << good.substr(0, good.size() - 1); }},
      {"empty", [&] { std::ofstream(file, std::ios::binary).flush(); }},
      {"another format", [&] { std::ofstream(file, std::ios::binary) << "RIFF....WAVEfmt " << good; }},
      {"another piece", [&] { std::ofstream(file, std::ios::binary) << foreignPiece; }},
      {"a link to a good file", [&] {
         std::ofstream(root_ / "elsewhere.flac", std::ios::binary) << good;
         fs::create_symlink(root_ / "elsewhere.flac", file);
       }},
  };
  for (const Case& c : cases) {
    fs::remove(file);
    c.damage();
    EXPECT_FALSE(cache.find(key).has_value()) << c.what;
    EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << c.what << ": not removed";
    ASSERT_TRUE(cache.keepNow(key, midi, kBanks)) << c.what;
    EXPECT_TRUE(cache.find(key).has_value()) << c.what;
  }
  EXPECT_EQ(fileText(root_ / "elsewhere.flac"), good) << "a link's target was touched";

  // A folder in the piece's place is left alone; the piece plays live.
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_FALSE(cache.find(key).has_value());
  EXPECT_FALSE(cache.keepNow(key, midi, kBanks));
  EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(MusicCacheTest, PiecesThatCannotBeKeptLeaveNothingBehind) {
  const std::string midi = shortPiece();
  {
    // Longer than the budget: an endless piece is played live and never kept.
    MidiRenderSettings budget;
    budget.maxFrames = 30000;
    MusicCache cache(root_ / "short", 1 << 30, budget);
    EXPECT_FALSE(cache.keepNow(cache.keyFor(midi, kBanks), midi, kBanks));
    EXPECT_TRUE(fs::is_empty(root_ / "short"));
  }
  {
    MusicCache cache(root_ / "music", 1 << 30);
    EXPECT_FALSE(cache.keepNow(cache.keyFor("MThd junk", kBanks), "MThd junk", kBanks));
    EXPECT_FALSE(cache.keepNow(cache.keyFor(midi, {"/nowhere.sf2"}), midi, {"/nowhere.sf2"}));
    EXPECT_TRUE(fs::is_empty(root_ / "music"));
  }
  {
    // A folder that cannot be made (a file stands in the way).
    std::ofstream(root_ / "file") << "x";
    MusicCache cache(root_ / "file" / "music", 1 << 30);
    EXPECT_FALSE(cache.keepNow(cache.keyFor(midi, kBanks), midi, kBanks));
  }
}

TEST_F(MusicCacheTest, AKeptFileCutOffMidWriteIsNeverTaken) {
  const fs::path folder = root_ / "music";
  const std::string midi = shortPiece();
  const std::string key = MusicCache(folder, 1 << 30).keyFor(midi, kBanks);
  // The writer is killed at a moment between the first byte written and the rename, each
  // time later; whatever it left, no kept file is found until a whole one is written.
  for (int delayUs : {2000, 10000, 30000, 60000}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      MusicCache cache(folder, 1 << 30);
      cache.keepNow(key, midi, kBanks);
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delayUs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    MusicCache reader(folder, 1 << 30);
    const auto found = reader.find(key);
    if (found) {
      // The writer got as far as the rename: the file is whole.
      EXPECT_TRUE(decodeKeptPiece(*found, 1 << 20).has_value()) << delayUs;
    }
    fs::remove(folder / (key + ".flac"));
  }
  // Two writers of one piece at once: the one kept file is whole.
  MusicCache first(folder, 1 << 30), second(folder, 1 << 30);
  first.keepLater(key, midi, kBanks);
  second.keepLater(key, midi, kBanks);
  first.waitUntilIdle();
  second.waitUntilIdle();
  const auto kept = first.find(key);
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(decodeKeptPiece(*kept, 1 << 20).has_value());
}

TEST_F(MusicCacheTest, TheFolderKeepsToItsLimitAndClears) {
  const fs::path folder = root_ / "music";
  std::vector<std::string> keys;
  std::uintmax_t oneFile = 0;
  {
    MusicCache unlimited(folder, 1ull << 40);
    for (int pitch : {60, 62, 64}) {
      const std::string midi = shortPiece(pitch);
      keys.push_back(unlimited.keyFor(midi, kBanks));
      ASSERT_TRUE(unlimited.keepNow(keys.back(), midi, kBanks));
      oneFile = std::max(oneFile, fs::file_size(folder / (keys.back() + ".flac")));
      // Distinct times, oldest first.
      fs::last_write_time(folder / (keys.back() + ".flac"),
                          fs::file_time_type::clock::now() - std::chrono::minutes(10 - pitch / 10));
    }
  }
  // The first piece played again is the most recent; trimming to two files drops the second.
  MusicCache cache(folder, 2 * oneFile + 1);
  ASSERT_TRUE(cache.find(keys[0]).has_value());
  cache.trim();
  EXPECT_TRUE(fs::exists(folder / (keys[0] + ".flac")));
  EXPECT_FALSE(fs::exists(folder / (keys[1] + ".flac")));
  EXPECT_TRUE(fs::exists(folder / (keys[2] + ".flac")));

  std::ofstream(folder / "notes.txt") << "not ours";
  std::ofstream(folder / (keys[1] + ".flac.part-1-0")) << "half";
  EXPECT_EQ(clearMusicCache(folder), 3u);
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
  EXPECT_EQ(clearMusicCache(root_ / "never-made"), 0u);
}

}  // namespace
}  // namespace orvane
