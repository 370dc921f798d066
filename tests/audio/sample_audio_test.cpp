// The file images the game writes itself: WAV encoding and the sample music's MIDI files.
#include <gtest/gtest.h>

#include <cstdint>

#include "audio/builtin_sound.h"
#include "audio/wav_encoder.h"
#include "midi_song.h"

namespace orvane {
namespace {

// Reads a little-endian number of up to four bytes, starting from its last byte: 22 56 gives
// 0x5622, or 22050. at() throws on a file that is too short, which fails the test.
std::uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return v;
}

// The same for the big-endian fields of MIDI files: 01 E0 gives 480.
std::uint32_t be(const std::vector<unsigned char>& b, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b.at(at + i);
  return v;
}

TEST(WavEncoderTest, WritesPcmFieldsAndClipsSamples) {
  const auto wav = encodeMonoWav16(toPcm16({0.0f, 1.0f, -1.0f, 2.0f, -3.0f}), 22050);
  ASSERT_EQ(wav.size(), 44u + 10u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The RIFF size leaves out its own eight leading bytes: 54 - 8 = 46 here.
  EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le(wav, 20, 2), 1u);  // PCM
  EXPECT_EQ(le(wav, 24, 4), 22050u);
  // Bytes per second: 22050 mono samples of two bytes each.
  EXPECT_EQ(le(wav, 28, 4), 44100u);
  EXPECT_EQ(le(wav, 34, 2), 16u);
  EXPECT_EQ(le(wav, 40, 4), 10u);
  // Full scale is 32767 both ways, so -1.0 becomes -32767, which le() reads unsigned as 0x8001.
  // 2.0 and -3.0 clip to the same two ends.
  const std::uint32_t expected[] = {0, 32767, 0x8001, 32767, 0x8001};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(le(wav, 44 + 2 * i, 2), expected[i]) << i;
}

TEST(WavEncoderTest, BuiltinSoundIsAQuarterSecond) {
  const auto& wav = builtinSoundWav();
  // The division comes first and rounds down: 5512 samples, so 11024 bytes and not 11025.
  EXPECT_EQ(le(wav, 40, 4), 22050u / 4 * 2);
}

// C4 is 12 * (4 + 1) = 60, and G9 reaches 127, the highest MIDI pitch; A9 would be 129. Names out
// of range, with an unknown letter or without an octave give -1, and so does the negative octave
// of C-1.
TEST(MidiSongTest, PitchNames) {
  struct Case {
    const char* name;
    int pitch;
  };
  const Case cases[] = {{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Bb3", 58}, {"G#4", 68},
                        {"C-1", -1}, {"H4", -1}, {"C", -1}, {"C#", -1}, {"G9", 127},
                        {"A9", -1}};
  for (const Case& c : cases) EXPECT_EQ(audiogen::pitchOf(c.name), c.pitch) << c.name;
}

TEST(MidiSongTest, TrackHoldsEventsInTimeOrderAndEndsAtTheLoopPoint) {
  audiogen::MidiSong song(120, 480);
  song.program(0, 73);
  song.note(0, 1, 1, 64, 100);
  song.note(0, 0, 1, 60, 90);  // written later, sounds first
  song.endAt(300);             // 144000 ticks: a three-byte delta
  const auto midi = song.bytes();

  EXPECT_EQ(std::string(midi.begin(), midi.begin() + 4), "MThd");
  EXPECT_EQ(be(midi, 8, 2), 0u);
  EXPECT_EQ(be(midi, 12, 2), 480u);
  EXPECT_EQ(std::string(midi.begin() + 14, midi.begin() + 18), "MTrk");
  // 14 bytes of file header and 8 of track header come before the track data.
  ASSERT_EQ(be(midi, 18, 4), midi.size() - 22);

  const std::vector<unsigned char> track(midi.begin() + 22, midi.end());
  // Delta times carry seven bits a byte, with the high bit set on all but the last: 83 60 is 3 *
  // 128 + 96 = 480, and 88 DD 40 is 8 * 16384 + 93 * 128 + 64 = 143040.
  const std::vector<unsigned char> expectedTail = {
      0x00, 0xC0, 73,        // program at the start
      0x00, 0x90, 60, 90,    // first note on
      0x83, 0x60, 0x80, 60, 64,  // 480 ticks later: its note-off before the next note-on
      0x00, 0x90, 64, 100,
      0x83, 0x60, 0x80, 64, 64,
      0x88, 0xDD, 0x40, 0xFF, 0x2F, 0x00};  // 144000 - 960 ticks later: end of track
  ASSERT_GE(track.size(), expectedTail.size());
  // Only the end is compared, so other events may stand between the tempo and the program change.
  EXPECT_EQ(std::vector<unsigned char>(track.end() - expectedTail.size(), track.end()),
            expectedTail);
  // Tempo first: 500000 microseconds per beat at 120 beats a minute.
  EXPECT_EQ(std::vector<unsigned char>(track.begin(), track.begin() + 7),
            (std::vector<unsigned char>{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}));
}

}  // namespace
}  // namespace orvane
