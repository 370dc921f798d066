#pragma once
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include "shell/replay_script.h"
#include "shell/replay_target.h"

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
  // Lines for another target first (the campaign list).
  ReplayRunner(ReplayTarget& target, std::vector<ReplayCommand> commands, std::string fileName);
  ~ReplayRunner();

  // The lines from here on go to `target`, or to the game.
  void setTarget(ReplayTarget& target);
  void setTarget(GameShell& shell);

  // Runs commands up to and including the next `wait` and returns its milliseconds; nullopt
  // when the replay has run out. Returns 0 at once when the target hands over. Once the game has
  // ended, input commands are passed over, while `shot`, `screen` and `state` still write.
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

  std::unique_ptr<ReplayTarget> ownTarget_;  // the game's, when it plays into the game
  ReplayTarget* target_ = nullptr;
  std::vector<ReplayCommand> commands_;
  std::string fileName_;
  std::size_t next_ = 0;
  bool outputFailed_ = false;
};

}  // namespace orvane
