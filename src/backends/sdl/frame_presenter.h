#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "graphics/frame_damage.h"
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
  // Takes only the `changed` parts of the frame: the rest is as last taken (the whole frame
  // when none was taken yet). With the software renderer, of those parts only the pixels that
  // differ from the frame last taken count as changed.
  bool takeChanges(const SDL_Surface& frame, const FrameDamage& changed);
  // Draws the window: the frame scaled, the bars, the note. Where SDL's software renderer
  // draws straight into the window and the frame is scaled by a whole factor, only the parts
  // taken since the last present are scaled and sent to the screen; after a new window size,
  // an expose, a new scale mode, a whole frame or with the note, everything is drawn again.
  void present();
  // The next present draws everything (the window's picture was lost or spoiled).
  void invalidate() { drawAll_ = true; }
  // Presents so far that drew only the changed parts, and those that drew the whole window.
  int partPresents() const { return partPresents_; }
  int wholePresents() const { return wholePresents_; }
  // The frame as last taken, read back from the texture (screenshots only); null before the
  // first frame. Valid until the next call.
  SDL_Surface* readFrame();

  // The frame pixel under a window position (as SDL reports mouse positions); nullopt on
  // the bars.
  std::optional<FramePoint> toFrame(int windowX, int windowY) const;

  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void setScale(ScaleMode mode) {
    if (mode != scale_) drawAll_ = true;
    scale_ = mode;
  }

  // Shows a note in the window's corner for about a second (drawn at the next present).
  void showNote(const std::string& textUtf8);
  // Milliseconds until the note must be taken off again; nullopt when none is showing.
  std::optional<std::uint32_t> msUntilNoteExpiry() const;

 private:
  FramePresenter() = default;
  // Draws the whole window; false when drawing only the taken parts cannot be right.
  bool presentChanges(PixelSize drawable);
  // Draws the note if one is showing; true when it drew one.
  bool drawNote(PixelSize drawable);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* readTarget_ = nullptr;  // made on the first read-back
  SDL_Surface* readBack_ = nullptr;
  ScaleMode scale_ = ScaleMode::Integer;
  bool fullscreen_ = false;
  bool hasFrame_ = false;
  bool firstFramePending_ = false;
  bool drawsWindowSurface_ = false;  // SDL's software renderer: the window's picture persists
  bool drawAll_ = true;              // the next present draws everything
  FrameDamage taken_;                // parts of the frame taken since the last present
  PixelSize drawnSize_;              // the drawable size at the last present
  bool noteDrawn_ = false;           // the last present drew the note
  int partPresents_ = 0;
  int wholePresents_ = 0;

  CornerNote note_;
  std::string noteTextShown_;  // what noteTexture_ holds
  SDL_Texture* noteTexture_ = nullptr;
  TTF_Font* noteFont_ = nullptr;
  int noteFontHeight_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace orvane
