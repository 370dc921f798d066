#pragma once
#include <memory>
#include <string>

#include "shell/window_host.h"

struct SDL_Window;

namespace orvane {

// The game's window on the desktop: caption "Orvane", a client area of exactly 800 x 600
// showing the last presented frame. A present copies the frame into the window's own surface
// (its one copy); refresh() hands that surface to the desktop. No renderer: the frame is shown
// unscaled, and no graphics driver (nor its software emulation) runs for it.
class SdlWindowHost final : public WindowHost {
 public:
  // Opens the window; null (with the reason in `error`) when no window can be made.
  static std::unique_ptr<SdlWindowHost> open(std::string& error);
  ~SdlWindowHost() override;

  void showFrame(const SDL_Surface& frame) override;
  // The window's surface, once a frame was shown.
  SDL_Surface* lastFrame() override;
  void messageBox(const std::string& titleUtf8, const std::string& textUtf8) override;
  // An error box over `parent` (or on its own); on stderr where no box can be shown, as
  // when there is no display at all.
  static void showErrorBox(const std::string& titleUtf8, const std::string& textUtf8,
                           SDL_Window* parent = nullptr);
  bool waitInput(InputEvent& event, int timeoutMs) override;
  void refresh() override;
  bool minimised() const override { return minimised_; }

 private:
  SdlWindowHost() = default;

  SDL_Window* window_ = nullptr;
  bool hasFrame_ = false;
  bool minimised_ = false;
  bool needsDraw_ = false;
};

}  // namespace orvane
