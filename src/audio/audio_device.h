#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// How a piece of music reports back, with the values of the Windows sequencer's notices.
enum class MciNotify {
  Successful = 1,  // the piece played to its end
  Superseded = 2,
  Aborted = 4,
  Failure = 8,
};

// What plays the game's music and sounds. One piece of music at a time ("the alias midi");
// its operations mirror the sequencer commands the game sends, and none reports success
// because the game never looks at the answers.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Loads a piece (any open piece should have been closed first). A file that cannot be
  // loaded leaves nothing open, and the following commands then do nothing.
  virtual void openMusic(const std::filesystem::path& file) = 0;
  // Puts the open piece back to its beginning.
  virtual void rewindMusic() = 0;
  // Plays the open piece; when it has played to its end a `MciNotify::Successful` notice is
  // queued for `takeNotices`.
  virtual void playMusic() = 0;
  // The sequencer's mode word for the open piece: "playing", "stopped", ... ("" when none).
  virtual std::string musicMode() = 0;
  virtual void stopMusic() = 0;
  virtual void closeMusic() = 0;

  // Plays a sound file to its end before returning. Nullopt (a missing file) or a file that
  // is not playable plays the game's short built-in sound instead, also to its end.
  virtual void playSoundAndWait(const std::optional<std::filesystem::path>& file) = 0;
  // Silences whatever sound is playing.
  virtual void stopSound() = 0;

  // Notices that arrived since the last call, oldest first. Called on the game's thread.
  virtual std::vector<MciNotify> takeNotices() = 0;

  // The player's music and sound levels, 0 to 100 (never the game's: it has no volume
  // commands). A device that plays nothing aloud has no levels to keep.
  virtual void setLevels(int /*musicLevel*/, int /*soundLevel*/) {}
  // Music and sounds silent while `silenced` (the window is away), the levels kept for after.
  virtual void setSilenced(bool /*silenced*/) {}

  // Self-voicing: a synthesised line (16-bit mono samples at `sampleRate`) played beside the
  // music and the sounds at full level, cutting off the line before; never waits. Unlike the
  // rest, these two may be called from any thread. A device that plays nothing aloud drops it.
  virtual void playSpeech(std::vector<std::int16_t> /*samples*/, int /*sampleRate*/) {}
  virtual void stopSpeech() {}
};

}  // namespace orvane
