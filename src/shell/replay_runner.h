#pragma once
#include <optional>
#include <string>
#include <vector>

#include "shell/replay_script.h"

namespace orvane {

class GameShell;
class WindowHost;

// Plays a parsed replay into the game: input as if from the player, screenshots of the
// last presented frame, and the game's state as JSON. Time is left to the caller: a `wait`
// hands its milliseconds back.
class ReplayRunner {
 public:
  ReplayRunner(GameShell& shell, WindowHost& host, std::vector<ReplayCommand> commands,
               std::string fileName);

  // Runs commands up to and including the next `wait` and returns its milliseconds; nullopt
  // when the replay has run out. Once the game has ended, input commands are passed over,
  // while `shot`, `screen` and `state` still write.
  std::optional<int> runUntilWait();

  bool finished() const { return next_ >= commands_.size(); }
  // Whether a `shot`, `screen` or `state` file could not be written (each named on stderr).
  bool outputFailed() const { return outputFailed_; }

 private:
  void run(const ReplayCommand& command);
  void send(const InputEvent& event);
  // The game's frame alone (`shot`), or the window's picture with the overlays (`screen`).
  bool writeShot(const std::string& path, bool asSeen);
  bool writeState(const std::string& path);
  void reportFailure(const ReplayCommand& command, const std::string& what);

  GameShell& shell_;
  WindowHost& host_;
  std::vector<ReplayCommand> commands_;
  std::string fileName_;
  std::size_t next_ = 0;
  bool outputFailed_ = false;
};

}  // namespace orvane
