#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "app/presented_frame.h"
#include "app/window_host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace orvane {

// The game's window on the desktop: caption "Orvane", a client area of exactly 800 x 600
// showing the last presented frame. Everything except showFrame runs on the UI thread.
class SdlWindowHost final : public WindowHost {
 public:
  // Opens the window; null (with the reason in `error`) when no window can be made.
  static std::unique_ptr<SdlWindowHost> open(std::string& error);
  ~SdlWindowHost() override;

  void showFrame(const SDL_Surface& frame) override;
  SDL_Surface* lastFrame() override { return frame_.surface(); }
  void showPicture(const SDL_Surface* picture) override;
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
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  PresentedFrame frame_;
  PresentedFrame picture_;                // the frame with the overlays, when they are shown
  std::atomic<bool> pictureShown_{false};
  std::uint32_t wakeEvent_ = 0;
  std::atomic<bool> minimised_{false};  // read by the animation thread when it presents
  std::atomic<bool> needsDraw_{false};  // set by the animation thread too (overlays)
};

}  // namespace orvane
