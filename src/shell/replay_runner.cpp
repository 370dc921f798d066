/*
 * Plays parsed replay commands into whichever target is set: input events, pictures and a JSON
 * state file. The caller loops on runUntilWait, lets the returned milliseconds pass and calls
 * again. The position is kept in next_, so the target may be changed between two calls without
 * losing a line. Input goes through send, which drops it once the target's run has ended, while
 * output commands ask the target directly. A failed output is reported and remembered in
 * outputFailed_, and the replay goes on.
 */
#include "shell/replay_runner.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "graphics/png_file.h"
#include "platform/input.h"
#include "platform/whole_file.h"
#include "shell/game_shell.h"
#include "shell/state_json.h"

namespace orvane {

namespace {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

// Fields not set here keep InputEvent's defaults; the wheel, drop, pad and focus cases fill in
// theirs afterwards.
InputEvent inputOf(InputEvent::Type type, int x = 0, int y = 0) {
  InputEvent event;
  event.type = type;
  event.x = x;
  event.y = y;
  return event;
}

InputEvent keyEvent(InputEvent::Type type, Key key) {
  InputEvent event = inputOf(type);
  event.key = key;
  return event;
}

// The game as a replay's target.
class ShellTarget final : public ReplayTarget {
 public:
  explicit ShellTarget(GameShell& shell) : shell_(shell) {}
  void handleInput(const InputEvent& event) override { shell_.handleInput(event); }
  bool runEnded() const override { return shell_.runEnded(); }
  bool handingOver() const override { return shell_.leaving(); }
  SDL_Surface* gameFrame() override { return shell_.gameFrame(); }
  SDL_Surface* windowPicture() override { return shell_.windowPicture(); }
  nlohmann::json replayState() const override { return stateJson(shell_); }

 private:
  // Not owned: the shell must outlive this adapter.
  GameShell& shell_;
};

}  // namespace

ReplayRunner::ReplayRunner(GameShell& shell, WindowHost&, std::vector<ReplayCommand> commands,
                           std::string fileName)
    : commands_(std::move(commands)), fileName_(std::move(fileName)) {
  setTarget(shell);
}

ReplayRunner::ReplayRunner(ReplayTarget& target, std::vector<ReplayCommand> commands,
                           std::string fileName)
    : target_(&target), commands_(std::move(commands)), fileName_(std::move(fileName)) {}

ReplayRunner::~ReplayRunner() = default;

// target_ is redirected before the old adapter is destroyed, so it never points at a freed one.
// The new target stays the caller's and must outlive its use here.
void ReplayRunner::setTarget(ReplayTarget& target) {
  target_ = &target;
  ownTarget_.reset();
}

void ReplayRunner::setTarget(GameShell& shell) {
  auto target = std::make_unique<ShellTarget>(shell);
  // Taken before the move below, which leaves `target` empty.
  target_ = target.get();
  ownTarget_ = std::move(target);
}

// For the lines move, wait 50, click, the first call sends the move and returns 50; the second
// sends the click and returns nullopt.
std::optional<int> ReplayRunner::runUntilWait() {
  while (next_ < commands_.size()) {
    // next_ advances before the command runs, so a command that makes the target hand over is not
    // played again by the next call.
    const ReplayCommand& command = commands_[next_++];
    if (command.kind == ReplayCommand::Kind::Wait) {
      // After the end no time needs to pass, and the outputs that follow are written in this same
      // call.
      if (target_->runEnded()) continue;
      return command.amount;
    }
    run(command);
    // The remaining lines wait for the next call, perhaps with another target. 0 is returned even
    // after the last line; the call after that gives nullopt.
    if (target_->handingOver()) return 0;
  }
  return std::nullopt;
}

void ReplayRunner::send(const InputEvent& event) {
  // Asked for each event: if a click's move ends the run, its press is dropped.
  if (!target_->runEnded()) target_->handleInput(event);
}

void ReplayRunner::run(const ReplayCommand& command) {
  using Kind = ReplayCommand::Kind;
  using Type = InputEvent::Type;
  switch (command.kind) {
    case Kind::Move:
      send(inputOf(Type::MouseMove, command.x, command.y));
      break;
    case Kind::Click:
      send(inputOf(Type::MouseMove, command.x, command.y));
      send(inputOf(Type::LeftDown, command.x, command.y));
      break;
    case Kind::RightClick:
      send(inputOf(Type::MouseMove, command.x, command.y));
      send(inputOf(Type::RightDown, command.x, command.y));
      break;
    case Kind::Key:
      send(keyEvent(Type::KeyDown, command.key));
      send(keyEvent(Type::KeyUp, command.key));
      break;
    case Kind::KeyDown:
      send(keyEvent(Type::KeyDown, command.key));
      break;
    case Kind::KeyUp:
      send(keyEvent(Type::KeyUp, command.key));
      break;
    case Kind::Wheel: {
      // One wheel step; only its direction counts, as for a real wheel's notice.
      InputEvent event = inputOf(Type::Wheel);
      // The sign of the amount: -3 gives 0 - 1 = -1, 5 gives 1 - 0 = 1, and 0 stays 0 but is still
      // sent.
      event.wheel = (command.amount > 0) - (command.amount < 0);
      send(event);
      break;
    }
    case Kind::Close:
      send(inputOf(Type::Close));
      break;
    case Kind::Drop: {
      InputEvent event = inputOf(Type::Drop);
      event.path = command.file;
      send(event);
      break;
    }
    case Kind::Pad:
      // A press and its release on the replay's own pad, number 0.
      for (PadEvent::What what : {PadEvent::What::Down, PadEvent::What::Up}) {
        InputEvent event = inputOf(Type::Pad);
        event.pad.what = what;
        event.pad.button = command.padButton;
        send(event);
      }
      break;
    case Kind::PadAxis: {
      InputEvent event = inputOf(Type::Pad);
      event.pad.what = PadEvent::What::Axis;
      event.pad.axis = command.padAxis;
      event.pad.value = command.amount;
      send(event);
      break;
    }
    case Kind::Focus: {
      InputEvent event = inputOf(Type::Focus);
      event.focused = command.amount != 0;
      send(event);
      break;
    }
    case Kind::Shot:
      if (!writeShot(command.file, false)) reportFailure(command, "cannot write the picture " + command.file);
      break;
    case Kind::Screen:
      if (!writeShot(command.file, true)) reportFailure(command, "cannot write the picture " + command.file);
      break;
    case Kind::State:
      if (!writeState(command.file)) reportFailure(command, "cannot write the state " + command.file);
      break;
    // runUntilWait takes waits itself, so nothing is left to do here.
    case Kind::Wait:
      break;
  }
}

bool ReplayRunner::writeShot(const std::string& path, bool asSeen) {
  // Before the first present the window shows black, and so does the picture.
  std::string error;
  const auto png = encodePng(asSeen ? target_->windowPicture() : target_->gameFrame(), kFrameWidth,
                             kFrameHeight, error);
  // writeFileWhole's result converts to true on failure, hence the negation; without a picture the
  // file is not touched.
  return png && !writeFileWhole(path, *png);
}

bool ReplayRunner::writeState(const std::string& path) {
  // Text that is not valid UTF-8 would make a strict dump throw; `replace` puts U+FFFD in its
  // place, so the state is still written.
  const std::string text =
      target_->replayState().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << text;
  // Flushed before the stream is tested, because an error in writing buffered text would otherwise
  // show only at closing, after the result was returned.
  out.flush();
  return static_cast<bool>(out);
}

void ReplayRunner::reportFailure(const ReplayCommand& command, const std::string& what) {
  std::cerr << fileName_ << ":" << command.line << ": " << what << '\n';
  outputFailed_ = true;
}

}  // namespace orvane
