#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/frame_presenter.h"
#include "backends/sdl/sdl_gamepads.h"
#include "settings/player_keys.h"
#include "shell/window_host.h"

struct SDL_Window;
union SDL_Event;

namespace orvane {

// The game's window on the desktop: caption "Orvane", showing the last presented 800 x 600
// frame scaled to the window (see FramePresenter); mouse positions reach the game in frame
// pixels. A present uploads the frame to the window's texture (its one copy); refresh() puts
// that texture on the screen.
class SdlWindowHost final : public WindowHost {
 public:
  // Opens the window; null (with the reason in `error`) when no window can be made.
  static std::unique_ptr<SdlWindowHost> open(std::string& error, const WindowChoices& choices = {});
  ~SdlWindowHost() override;

  void showFrame(const SDL_Surface& frame) override;
  // Takes only the changed parts into the window's texture; the next refresh draws only them.
  void showChanges(const SDL_Surface& frame, const FrameDamage& changed) override;
  // Read back from the window's texture (screenshots only; not on every present).
  SDL_Surface* lastFrame() override;
  void messageBox(const std::string& titleUtf8, const std::string& textUtf8) override;
  // An error box over `parent` (or on its own); on stderr where no box can be shown, as
  // when there is no display at all.
  static void showErrorBox(const std::string& titleUtf8, const std::string& textUtf8,
                           SDL_Window* parent = nullptr);
  bool waitInput(InputEvent& event, int timeoutMs) override;
  void refresh() override;
  bool minimised() const override { return minimised_; }
  void showNote(const std::string& textUtf8) override;

  // Player keys (fullscreen, volume, mute, screenshot) go here and never to the game.
  void setPlayerKeyListener(std::function<void(PlayerKey)> listener) {
    playerKeys_ = std::move(listener);
  }
  FramePresenter& presenter() { return *presenter_; }
  // Opens SDL's game-controller interface: from now on pads reach the game as Pad input.
  // The lines for stderr (a malformed mapping, or why no pad can be used). New pads are
  // looked for when `deviceFolder` changes (see SdlGamepads).
  std::vector<std::string> openPads(const std::optional<std::filesystem::path>& playerMappings,
                                    const std::filesystem::path& deviceFolder = kInputDeviceFolder);
  const SdlGamepads* pads() const { return pads_.get(); }
  // Draws the window again now (after a note was shown or the fullscreen changed).
  void redraw();

 private:
  SdlWindowHost() = default;
  // What the window does itself with an event before the game may see it: player keys,
  // resizes, and mouse positions turned into frame pixels. True when the game must not see it.
  bool handleWindowSide(SDL_Event& sdlEvent);

  std::unique_ptr<FramePresenter> presenter_;
  std::unique_ptr<SdlGamepads> pads_;
  std::function<void(PlayerKey)> playerKeys_;
  bool minimised_ = false;
  bool needsDraw_ = false;
};

}  // namespace orvane
