#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "app/presented_frame.h"
#include "app/window_host.h"

namespace orvane {

// No window: frames are kept in memory and message boxes go to stderr (and are remembered,
// so a run can be checked afterwards). Input comes only from a replay.
class HeadlessHost final : public WindowHost {
 public:
  struct Message {
    std::string title;
    std::string text;
  };

  void showFrame(const SDL_Surface& frame) override;
  SDL_Surface* lastFrame() override { return frame_.surface(); }
  void messageBox(const std::string& titleUtf8, const std::string& textUtf8) override;
  bool waitInput(InputEvent& event, int timeoutMs) override;

  int framesShown() const { return framesShown_.load(); }
  const std::vector<Message>& messages() const { return messages_; }

 private:
  PresentedFrame frame_;
  std::atomic<int> framesShown_{0};  // read by tests while the animation thread presents
  std::vector<Message> messages_;
};

}  // namespace orvane
