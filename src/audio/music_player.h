#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "audio/audio_device.h"
#include "platform/game_files.h"

namespace orvane {

// The game's background music and sound effects. One piece of music plays at a time and
// loops until it is stopped or replaced; sounds play to their end before the call returns,
// so the game stands still meanwhile. Every call runs on the game's one thread.
class MusicPlayer {
 public:
  // Longest music path the open command has room for (256 bytes less the command text).
  static constexpr std::size_t kMaxMusicPathBytes = 222;

  MusicPlayer(AudioDevice& device, const GameFiles& files) : device_(device), files_(files) {}

  // Starts a piece ("MUSIC\\open.mid") from its beginning, closing any piece first.
  void playMusic(std::string_view gamePath);
  // Stops and closes the piece, if one is open; otherwise sends nothing.
  void stopMusic();
  // Plays a sound ("MUSIC\\bakuha1.wav") to its end, then returns.
  void playSound(std::string_view gamePath);
  // Silences sounds, if `playSound` was used since the last call.
  void stopSound();
  // A notice from the device: a piece that played to its end starts again from the top.
  void onMciNotify(MciNotify status);

  // Hands the device's pending notices to `onMciNotify`. The shell calls this from its loop
  // (the device gathers notices on the audio thread and never calls back into the game).
  void pollNotices();

  bool musicOpen() const { return musicOpen_; }
  bool soundPlaying() const { return soundPlaying_; }
  // The game path of the open piece as the game named it (GBK), for the game's state;
  // nullopt when no piece is open.
  std::optional<std::string> musicFile() const;

 private:
  AudioDevice& device_;
  const GameFiles& files_;
  bool musicOpen_ = false;
  bool soundPlaying_ = false;
  std::string musicPath_;
};

}  // namespace orvane
