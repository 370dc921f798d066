#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "presentation/corner_note.h"
#include "presentation/frame_mapping.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace orvane {

// How the window starts.
struct WindowChoices {
  ScaleMode scale = ScaleMode::Integer;
  bool fullscreen = false;
};

// The game's window and how the 800 x 600 frame is shown in it: resizable, HiDPI-aware
// (sizes in pixels), scaled by the chosen mode with black bars, desktop fullscreen, and the
// corner note drawn on top. Drawn by SDL's software renderer on the window's own framebuffer:
// it starts faster and holds far less memory than a GL context (bench/startup.sh compares
// them), and the frame changes too rarely for a GPU to pay. SDL_RENDER_DRIVER and
// SDL_FRAMEBUFFER_ACCELERATION in the environment still choose otherwise.
class FramePresenter {
 public:
  // Opens the window; null (with the reason in `error`) when no window can be made.
  static std::unique_ptr<FramePresenter> open(const WindowChoices& choices, std::string& error);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  SDL_Window* window() const { return window_; }

  // Takes the frame's pixels into the window's texture (the one copy of a present); false
  // when it is not an 800 x 600 frame or cannot be taken.
  bool takeFrame(const SDL_Surface& frame);
  // Draws the window: the frame scaled, the bars, the note.
  void present();
  // The frame as last taken, read back from the texture (screenshots only); null before the
  // first frame. Valid until the next call.
  SDL_Surface* readFrame();

  // The frame pixel under a window position (as SDL reports mouse positions); nullopt on
  // the bars.
  std::optional<FramePoint> toFrame(int windowX, int windowY) const;

  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void setScale(ScaleMode mode) { scale_ = mode; }

  // Shows a note in the window's corner for about a second (drawn at the next present).
  void showNote(const std::string& textUtf8);
  // Milliseconds until the note must be taken off again; nullopt when none is showing.
  std::optional<std::uint32_t> msUntilNoteExpiry() const;

 private:
  FramePresenter() = default;
  void drawNote(PixelSize drawable);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* readTarget_ = nullptr;  // made on the first read-back
  SDL_Surface* readBack_ = nullptr;
  ScaleMode scale_ = ScaleMode::Integer;
  bool fullscreen_ = false;
  bool hasFrame_ = false;
  bool firstFramePending_ = false;

  CornerNote note_;
  std::string noteTextShown_;  // what noteTexture_ holds
  SDL_Texture* noteTexture_ = nullptr;
  TTF_Font* noteFont_ = nullptr;
  int noteFontHeight_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace orvane
