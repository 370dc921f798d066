#pragma once
#include <string>
#include <vector>

#include "shell/window_host.h"

namespace orvane {

// No window: frames are kept in memory and message boxes go to stderr (and are remembered,
// so a run can be checked afterwards). Input comes only from a replay.
class HeadlessHost final : public WindowHost {
 public:
  struct Message {
    std::string title;
    std::string text;
  };

  HeadlessHost() = default;
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // Copies the frame into the in-memory screen.
  void showFrame(const SDL_Surface& frame) override;
  SDL_Surface* lastFrame() override { return screen_; }
  void messageBox(const std::string& titleUtf8, const std::string& textUtf8) override;
  bool waitInput(InputEvent& event, int timeoutMs) override;
  // No corner to show it in: the note goes to stderr, and is remembered.
  void showNote(const std::string& textUtf8) override;
  const std::vector<std::string>& notes() const { return notes_; }

  int framesShown() const { return framesShown_; }
  const std::vector<Message>& messages() const { return messages_; }

 private:
  SDL_Surface* screen_ = nullptr;
  int framesShown_ = 0;
  std::vector<Message> messages_;
  std::vector<std::string> notes_;
};

}  // namespace orvane
