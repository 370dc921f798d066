/*
 * Notes and set-up messages are collected as events with absolute tick times, then sorted and
 * written as one MIDI track with the time between neighbours. Calls may add notes in any time
 * order, because sorting waits until bytes(), which works on a copy. Each note pushes the end of
 * the piece outward, while endAt overwrites it, so endAt belongs after the last note.
 */
#include "midi_song.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace orvane::audiogen {

namespace {

// Seven bits a byte, highest group first, with the top bit set on all but the last: 480 becomes 83
// 60 in hex. Zero still gives one byte, and 32 bits need at most five.
void putVarLength(std::vector<unsigned char>& out, std::uint32_t value) {
  unsigned char groups[5];
  int n = 0;
  do {
    groups[n++] = static_cast<unsigned char>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n > 1) out.push_back(static_cast<unsigned char>(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Data bytes must stay below 128, since a set top bit marks a status byte.
unsigned char byteOf(int value) { return static_cast<unsigned char>(std::clamp(value, 0, 127)); }

// The views point into the caller's text, which must outlive them. Repeated spaces yield no empty
// words.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

}  // namespace

int pitchOf(std::string_view name) {
  // Octaves start at C, so A and B sit at the top.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int pitch = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') ++pitch, ++i;
  else if (name[i] == 'b') --pitch, ++i;
  if (i >= name.size()) return -1;
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    octave = octave * 10 + (name[i] - '0');
  }
  // C4 is 60, so "C#4" gives 12 * 5 + 1 = 61. "G9" reaches the limit of 127 and "G#9" gives -1.
  int midi = 12 * (octave + 1) + pitch;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

MidiSong::MidiSong(double beatsPerMinute, int ticksPerBeat) : ticksPerBeat_(ticksPerBeat) {
  const auto microsPerBeat = static_cast<std::uint32_t>(std::lround(60'000'000.0 / beatsPerMinute));
  std::vector<unsigned char> tempo = {0xFF, 0x51, 0x03};
  // At 100 beats a minute this is 600000, or 09 27 C0 in hex.
  putBigEndian(tempo, microsPerBeat, 3);
  events_.push_back({0, 0, tempo});
  events_.push_back({0, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}});  // 4/4
}

// Each absolute time is rounded by itself, so rounding errors do not add up along the piece.
std::uint32_t MidiSong::ticks(double beat) const {
  return static_cast<std::uint32_t>(std::lround(std::max(0.0, beat) * ticksPerBeat_));
}

// The channel is not masked here as it is in note, so it must be 0 to 15.
void MidiSong::program(int channel, int instrument) {
  events_.push_back({0, 0, {static_cast<unsigned char>(0xC0 | channel), byteOf(instrument)}});
}

void MidiSong::controller(int channel, int number, int value) {
  events_.push_back(
      {0, 0, {static_cast<unsigned char>(0xB0 | channel), byteOf(number), byteOf(value)}});
}

// A note must last at least one tick, or its note-off would sort ahead of its note-on.
void MidiSong::note(int channel, double startBeat, double lengthBeats, int pitch, int velocity) {
  const auto status = static_cast<unsigned char>(channel & 0x0F);
  events_.push_back({ticks(startBeat), 2,
                     {static_cast<unsigned char>(0x90 | status), byteOf(pitch), byteOf(velocity)}});
  events_.push_back({ticks(startBeat + lengthBeats), 1,
                     {static_cast<unsigned char>(0x80 | status), byteOf(pitch), 64}});
  endBeat_ = std::max(endBeat_, startBeat + lengthBeats);
}

double MidiSong::melody(int channel, double startBeat, std::string_view notes, int velocity) {
  double beat = startBeat;
  for (std::string_view word : words(notes)) {
    const size_t colon = word.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument(std::string(word));
    const double length = std::stod(std::string(word.substr(colon + 1)));
    const std::string_view name = word.substr(0, colon);
    if (name != "r") {
      const int pitch = pitchOf(name);
      if (pitch < 0) throw std::invalid_argument(std::string(word));
      // Slightly detached, as a player would breathe between notes.
      note(channel, beat, length * 0.92, pitch, velocity);
    }
    beat += length;
  }
  return beat;
}

void MidiSong::chord(int channel, double startBeat, double lengthBeats, std::string_view pitches,
                     int velocity) {
  for (std::string_view name : words(pitches)) {
    const int pitch = pitchOf(name);
    // Checked here because byteOf would turn -1 into the valid note 0.
    if (pitch < 0) throw std::invalid_argument(std::string(name));
    note(channel, startBeat, lengthBeats, pitch, velocity);
  }
}

std::vector<unsigned char> MidiSong::bytes() const {
  std::vector<Event> sorted = events_;
  // Order 3 keeps the end mark behind all else on its tick.
  sorted.push_back({ticks(endBeat_), 3, {0xFF, 0x2F, 0x00}});
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });

  std::vector<unsigned char> track;
  std::uint32_t now = 0;
  for (const Event& e : sorted) {
    // Sorting guarantees that this unsigned difference cannot wrap.
    putVarLength(track, e.tick - now);
    now = e.tick;
    track.insert(track.end(), e.data.begin(), e.data.end());
  }

  std::vector<unsigned char> file = {'M', 'T', 'h', 'd'};
  // Six is the size of the three two-byte fields that follow.
  putBigEndian(file, 6, 4);
  putBigEndian(file, 0, 2);  // format 0: one track
  putBigEndian(file, 1, 2);
  putBigEndian(file, static_cast<std::uint32_t>(ticksPerBeat_), 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace orvane::audiogen
