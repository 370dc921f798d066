/*
 * Six short pieces are composed from tables of chords, bass roots and melody text. Each function
 * assigns instruments to channels, lays down the backing and melody, fixes the end and returns the
 * finished bytes. Two of them share accompany for their backing; the others loop over their own
 * rhythm patterns. Channel numbers tie it together: the channel given an instrument must be the
 * one its notes are sent to. The looping pieces are 8 bars of 4 beats, so their tables need 8
 * entries and their melodies 32 beats.
 */
#include "pieces.h"

#include <string_view>

#include "midi_song.h"

namespace orvane::audiogen {

namespace {

// General MIDI instruments and drum keys used below.
enum Instrument {
  // Program numbers count from zero, one less than in the usual General MIDI list.
  kPiano = 0, kHarp = 46, kStrings = 48, kSlowStrings = 49, kTimpani = 47, kTrumpet = 56,
  kTrombone = 57, kBrass = 61, kOrgan = 19, kCello = 42, kAcousticBass = 32, kSynthBass = 38, kFlute = 73,
};
// On the drum channel the note number picks the drum, so these are passed as pitches.
enum Drum { kKick = 36, kSnare = 38, kClosedHat = 42, kCrash = 49 };
// Channel 10 when counted from one. It needs no program call.
constexpr int kDrums = 9;
constexpr int kVolume = 7;
constexpr int kReverb = 91;

// A chord needs at least one name, with single spaces between names, because the harp code splits
// it by hand. The texts are views, so they must outlive the bar; the tables here use literals.
struct Bar {
  std::string_view chord;  // pitches held for the bar (or the half bar when `second` is set)
  std::string_view bass;
  std::string_view second = {};
  std::string_view secondBass = {};
};

// Strings hold each chord, the bass plays its root, the harp (if any) rolls through it.
void accompany(MidiSong& song, const Bar* bars, int count, int strings, int bass, int harp) {
  for (int b = 0; b < count; ++b) {
    const double start = b * 4.0;
    // A second chord halves the bar: in bar 7 of the title theme the first chord covers beats 24
    // to 26 and the second 26 to 28.
    const bool split = !bars[b].second.empty();
    const double length = split ? 2.0 : 4.0;
    song.chord(strings, start, length, bars[b].chord, 52);
    song.chord(bass, start, length, bars[b].bass, 80);
    if (split) {
      song.chord(strings, start + 2, 2, bars[b].second, 52);
      song.chord(bass, start + 2, 2, bars[b].secondBass, 80);
    }
    // A negative channel means no harp.
    if (harp >= 0) {
      for (int e = 0; e < 8; ++e) {
        // Eighths 0 to 3 belong to the first half of the bar, 4 to 7 to the second.
        std::string_view chord = split && e >= 4 ? bars[b].second : bars[b].chord;
        // Walk the chord's notes up and back down.
        std::vector<int> pitches;
        // The chord calls above have already thrown on a bad name, so pitchOf finds a valid one
        // for each word here. The harp plays an octave higher, hence the 12.
        size_t i = 0;
        while (i < chord.size()) {
          size_t end = chord.find(' ', i);
          if (end == std::string_view::npos) end = chord.size();
          pitches.push_back(pitchOf(chord.substr(i, end - i)) + 12);
          i = end + 1;
        }
        // For "C4 E4 G4" this gives C5 E5 G5 E5, twice. The walk is back at index 0 on the fifth
        // eighth, so a second chord also starts from its first note.
        static constexpr int kWalk[] = {0, 1, 2, 1, 0, 1, 2, 1};
        // The remainder keeps the index in range for chords of fewer than three notes: two notes
        // simply alternate.
        const int pick = kWalk[e] % static_cast<int>(pitches.size());
        song.note(harp, start + e * 0.5, 0.5, pitches[pick], 44);
      }
    }
  }
}

}  // namespace

std::vector<unsigned char> titleTheme() {
  MidiSong song(100);
  song.program(0, kFlute);
  song.program(1, kStrings);
  song.program(2, kAcousticBass);
  song.program(3, kHarp);
  for (int ch = 0; ch < 4; ++ch) song.controller(ch, kReverb, 60);
  song.controller(1, kVolume, 90);

  static constexpr Bar kBars[] = {
      {"C4 E4 G4", "C3"},  {"A3 C4 E4", "A2"}, {"F3 A3 C4", "F2"},
      {"G3 B3 D4", "G2"},  {"G3 B3 E4", "E2"}, {"A3 C4 E4", "A2"},
      {"F3 A3 C4", "F2", "G3 B3 D4", "G2"},   {"C4 E4 G4", "C3"},
  };
  // Strings, bass and harp go to channels 1, 2 and 3, matching the programs set above.
  accompany(song, kBars, 8, 1, 2, 3);
  song.melody(0, 0,
              "E5:1 G5:1 C6:1.5 B5:0.5 "
              "A5:2 E5:1 C5:1 "
              "F5:1 A5:1 C6:1 A5:1 "
              "G5:2 D5:1 B4:1 "
              "E5:1 G5:1 B5:1.5 A5:0.5 "
              "A5:1 C6:1 E5:2 "
              "F5:1 A5:1 G5:1 B5:1 "
              "C6:3 r:1",
              96);
  song.endAt(32);
  return song.bytes();
}

std::vector<unsigned char> storyTheme() {
  MidiSong song(76);
  song.program(0, kPiano);
  song.program(1, kSlowStrings);
  song.program(2, kCello);
  for (int ch = 0; ch < 3; ++ch) song.controller(ch, kReverb, 70);

  static constexpr Bar kBars[] = {
      {"A3 C4 E4", "A2"}, {"F3 A3 C4", "F2"}, {"G3 C4 E4", "C3"}, {"G3 B3 D4", "G2"},
      {"A3 C4 E4", "A2"}, {"F3 A3 C4", "F2"}, {"F3 A3 D4", "D3", "G#3 B3 E4", "E2"},
      {"A3 C4 E4", "A2"},
  };
  // No harp here. The melody's B4 and G#4 in bar 7 fall in its second half, where the chord
  // changes to G#3 B3 E4.
  accompany(song, kBars, 8, 1, 2, -1);
  song.melody(0, 0,
              "E5:2 D5:1 C5:1 "
              "C5:2 A4:2 "
              "G4:1 C5:1 E5:2 "
              "D5:3 r:1 "
              "E5:1 A5:1 G5:1 E5:1 "
              "F5:2 E5:1 D5:1 "
              "D5:2 B4:1 G#4:1 "
              "A4:4",
              84);
  song.endAt(32);
  return song.bytes();
}

std::vector<unsigned char> battleTheme() {
  MidiSong song(144);
  song.program(0, kBrass);
  song.program(1, kSynthBass);
  song.program(2, kStrings);
  song.controller(0, kReverb, 40);
  song.controller(2, kReverb, 40);

  static constexpr std::string_view kChords[] = {
      "D4 F4 A4", "D4 F4 A4", "D4 F4 Bb4", "E4 G4 C5",
      "D4 F4 A4", "D4 F4 A4", "D4 F4 Bb4", "C#4 E4 A4"};
  static constexpr std::string_view kRoots[] = {"D2", "D2", "Bb1", "C2", "D2", "D2", "Bb1", "A1"};
  for (int bar = 0; bar < 8; ++bar) {
    const double start = bar * 4.0;
    for (int beat = 0; beat < 4; ++beat) {
      // Bar 7 turns to C halfway, the rest hold one chord per bar.
      const bool turn = bar == 6 && beat >= 2;
      // The chord is struck on every beat and let go after 0.4 of it, which leaves gaps between
      // the strokes.
      song.chord(2, start + beat, 0.4, turn ? "E4 G4 C5" : kChords[bar], 58);
      for (int half = 0; half < 2; ++half) {
        // A direct pitchOf call does not throw as chord and melody do, so the root names must be
        // valid.
        const int root = pitchOf(turn ? "C2" : kRoots[bar]);
        // The last eighth of each bar jumps up an octave, for example from D2 (38) to 50, and
        // leads into the next bar.
        song.note(1, start + beat + half * 0.5, 0.45, root + (half == 1 && beat == 3 ? 12 : 0),
                  96);
        song.note(kDrums, start + beat + half * 0.5, 0.25, kClosedHat, half == 0 ? 70 : 50);
      }
      // Kick on the first and third beats, snare on the second and fourth.
      song.note(kDrums, start + beat, 0.25, beat % 2 == 0 ? kKick : kSnare, 100);
    }
  }
  // Crashes open both four-bar halves, at beats 0 and 16.
  song.note(kDrums, 0, 1, kCrash, 90);
  song.note(kDrums, 16, 1, kCrash, 90);
  song.melody(0, 0,
              "D5:1.5 A4:0.5 D5:1 F5:1 "
              "E5:1.5 D5:0.5 C5:1 A4:1 "
              "Bb4:1.5 D5:0.5 F5:1 Bb5:1 "
              "A5:2 G5:1 E5:1 "
              "D5:1.5 A4:0.5 D5:1 F5:1 "
              "A5:1.5 G5:0.5 F5:1 E5:1 "
              "F5:1 D5:1 E5:1 G5:1 "
              "A5:2 C#5:1 E5:1",
              104);
  // The last bass note stops at beat 31.95, so without this the loop would restart 24 ticks early
  // and stumble.
  song.endAt(32);
  return song.bytes();
}

// Half a second: a brass stab on a timpani hit. The attack scene plays it before it takes
// any click, so it must stay short.
std::vector<unsigned char> attackFanfare() {
  MidiSong song(150);
  song.program(0, kTrumpet);
  song.program(1, kTrombone);
  song.program(2, kTimpani);
  song.chord(0, 0, 0.5, "G4 C5 E5", 118);
  song.chord(1, 0, 0.5, "C3 G3", 110);
  song.note(2, 0, 0.4, pitchOf("C3"), 112);
  song.note(kDrums, 0, 0.5, kCrash, 96);
  // The chords stop at beat 0.5, after 0.2 s; the remaining 0.3 s lets the sound ring before the
  // track ends.
  song.endAt(1.25);  // 0.5 s at 150 beats a minute
  return song.bytes();
}

// Tense and slow: low strings pulse under a rising cello line, E minor, 8 bars.
std::vector<unsigned char> tensionTheme() {
  MidiSong song(88);
  song.program(0, kCello);
  song.program(1, kStrings);
  song.program(2, kTimpani);
  song.program(3, kAcousticBass);
  for (int ch = 0; ch < 4; ++ch) song.controller(ch, kReverb, 60);
  // The chords are inverted so that the upper notes move little: from bar 1 to bar 2 only B3
  // changes, to C4. The roots come from the separate bass table.
  static constexpr std::string_view kChords[] = {"E3 G3 B3", "E3 G3 C4", "D3 F#3 A3", "E3 G3 B3",
                                                 "C3 E3 G3", "C3 E3 A3", "B2 D#3 F#3", "B2 D#3 F#3"};
  static constexpr std::string_view kRoots[] = {"E2", "C2", "D2", "E2", "C2", "A1", "B1", "B1"};
  for (int bar = 0; bar < 8; ++bar) {
    // Eighths on the beat are louder than those between, which makes the pulse.
    for (int e = 0; e < 8; ++e)
      song.chord(1, bar * 4.0 + e * 0.5, 0.45, kChords[bar], e % 2 == 0 ? 66 : 48);
    // Lasts the full bar. Bars 7 and 8 share B1, so at beat 28 a note-off and a note-on fall on
    // one tick; MidiSong puts the note-off first, or the new note would be cut.
    song.note(3, bar * 4.0, 4, pitchOf(kRoots[bar]), 84);
    song.note(2, bar * 4.0, 0.5, pitchOf(kRoots[bar]) + 12, bar % 2 == 0 ? 70 : 56);
  }
  song.melody(0, 0,
              "E4:3 F#4:1 "
              "G4:3 E4:1 "
              "F#4:2 A4:2 "
              "G4:3 r:1 "
              "E4:2 G4:2 "
              "A4:2 C5:2 "
              "B4:3 A4:1 "
              "F#4:2 D#4:2",
              90);
  song.endAt(32);
  return song.bytes();
}

// The last battle: heavier, faster, in C minor with an organ riff over pounding drums.
std::vector<unsigned char> bossTheme() {
  MidiSong song(160);
  song.program(0, kOrgan);
  song.program(1, kSynthBass);
  song.program(2, kBrass);
  song.controller(0, kReverb, 50);
  song.controller(2, kReverb, 50);
  static constexpr std::string_view kRoots[] = {"C2", "C2", "Ab1", "Bb1", "C2", "C2", "F2", "G1"};
  static constexpr std::string_view kStabs[] = {"C4 Eb4 G4", "C4 Eb4 G4", "C4 Eb4 Ab4", "D4 F4 Bb4",
                                                "C4 Eb4 G4", "C4 Eb4 G4", "C4 F4 Ab4", "B3 D4 G4"};
  for (int bar = 0; bar < 8; ++bar) {
    const double start = bar * 4.0;
    const int root = pitchOf(kRoots[bar]);
    for (int e = 0; e < 8; ++e) {
      // Every fourth eighth jumps an octave, so C2 gives 36 36 36 48 twice a bar.
      song.note(1, start + e * 0.5, 0.4, root + (e % 4 == 3 ? 12 : 0), 100);
      song.note(kDrums, start + e * 0.5, 0.2, kClosedHat, e % 2 ? 50 : 72);
    }
    for (int beat = 0; beat < 4; ++beat) song.note(kDrums, start + beat, 0.25, beat % 2 ? kSnare : kKick, 108);
    song.chord(2, start, 0.75, kStabs[bar], 92);
    // The second stab falls on the half beat after the third beat, against the kick and snare.
    song.chord(2, start + 2.5, 0.5, kStabs[bar], 80);
  }
  song.note(kDrums, 0, 1, kCrash, 100);
  song.note(kDrums, 16, 1, kCrash, 100);
  song.melody(0, 0,
              "C5:0.5 Eb5:0.5 G5:1 F5:0.5 Eb5:0.5 D5:1 "
              "C5:0.5 Eb5:0.5 G5:1 Bb5:1 G5:1 "
              "Ab5:1.5 G5:0.5 F5:1 Eb5:1 "
              "F5:1.5 Eb5:0.5 D5:1 Bb4:1 "
              "C5:0.5 Eb5:0.5 G5:1 F5:0.5 Eb5:0.5 D5:1 "
              "C6:1.5 Bb5:0.5 G5:1 Eb5:1 "
              "F5:1 Ab5:1 C6:1 Ab5:1 "
              "G5:2 D5:1 B4:1",
              100);
  // The last melody note is released at beat 31.92; this fills the bar.
  song.endAt(32);
  return song.bytes();
}

}  // namespace orvane::audiogen
