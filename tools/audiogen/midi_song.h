#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane::audiogen {

// A General MIDI song built note by note and written as a format-0 standard MIDI file.
// Times are in beats (quarter notes) from the start.
class MidiSong {
 public:
  explicit MidiSong(double beatsPerMinute, int ticksPerBeat = 480);

  void program(int channel, int instrument);
  void controller(int channel, int number, int value);
  void note(int channel, double startBeat, double lengthBeats, int pitch, int velocity);
  // Notes of a melody written as "E5:1 G5:0.5 r:1" (name, octave, length in beats; r rests).
  // Returns the beat after its last note.
  double melody(int channel, double startBeat, std::string_view notes, int velocity);
  void chord(int channel, double startBeat, double lengthBeats, std::string_view pitches,
             int velocity);
  // Where the piece ends; a looping player starts again from here.
  void endAt(double beat) { endBeat_ = beat; }

  std::vector<unsigned char> bytes() const;

 private:
  struct Event {
    std::uint32_t tick;
    int order;  // at the same tick: set-up first, then note-offs, then note-ons
    std::vector<unsigned char> data;
  };
  std::uint32_t ticks(double beat) const;

  int ticksPerBeat_;
  double endBeat_ = 0;
  std::vector<Event> events_;
};

// MIDI note number of a name such as "C#4", "Bb3" or "A5"; -1 when it is not one.
int pitchOf(std::string_view name);

}  // namespace orvane::audiogen
