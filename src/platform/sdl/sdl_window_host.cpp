#include "platform/sdl/sdl_window_host.h"

#include <SDL.h>

#include <cstring>
#include <iostream>

#include "platform/sdl/sdl_input.h"

namespace orvane {

namespace {

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

// The window's icon: the flagship's silhouette, drawn here as the game has no icon file.
void setWindowIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 10, 16, 48, 255));
  const SDL_Rect hull{6, 13, 20, 6};
  const SDL_Rect bridge{12, 9, 6, 4};
  const SDL_Rect engine{3, 14, 3, 4};
  SDL_FillRect(icon, &hull, SDL_MapRGBA(icon->format, 190, 200, 215, 255));
  SDL_FillRect(icon, &bridge, SDL_MapRGBA(icon->format, 200, 40, 40, 255));
  SDL_FillRect(icon, &engine, SDL_MapRGBA(icon->format, 255, 220, 120, 255));
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<SdlWindowHost> SdlWindowHost::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindowHost> host(new SdlWindowHost());
  host->window_ = SDL_CreateWindow("Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kClientWidth, kClientHeight, SDL_WINDOW_SHOWN);
  if (host->window_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  setWindowIcon(host->window_);
  // The window system's own image (X shared memory), not a texture of a graphics driver: the
  // frame is shown unscaled, and a software-emulated driver would cost the game a core's
  // percent even when it only blinks. SDL_FRAMEBUFFER_ACCELERATION in the environment wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* screen = SDL_GetWindowSurface(host->window_);
  if (screen == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  SDL_UpdateWindowSurface(host->window_);
  return host;
}

SdlWindowHost::~SdlWindowHost() {
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {

// Whether two 32-bit layouts put red, green and blue in the same bits: the frame's top byte
// is padding, so such a copy is a straight one.
bool sameColourBits(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
  return a.BytesPerPixel == 4 && b.BytesPerPixel == 4 && a.Rmask == b.Rmask &&
         a.Gmask == b.Gmask && a.Bmask == b.Bmask;
}

}  // namespace

void SdlWindowHost::showFrame(const SDL_Surface& frame) {
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr || frame.w != screen->w || frame.h != screen->h) return;
  if (sameColourBits(*frame.format, *screen->format)) {
    const auto rowBytes = static_cast<std::size_t>(frame.w) * 4;
    for (int y = 0; y < frame.h; ++y) {
      std::memcpy(static_cast<Uint8*>(screen->pixels) + y * screen->pitch,
                  static_cast<const Uint8*>(frame.pixels) + y * frame.pitch, rowBytes);
    }
  } else if (SDL_ConvertPixels(frame.w, frame.h, frame.format->format, frame.pixels, frame.pitch,
                               screen->format->format, screen->pixels, screen->pitch) != 0) {
    return;
  }
  hasFrame_ = true;
  needsDraw_ = true;
}

SDL_Surface* SdlWindowHost::lastFrame() {
  return hasFrame_ ? SDL_GetWindowSurface(window_) : nullptr;
}

void SdlWindowHost::messageBox(const std::string& titleUtf8, const std::string& textUtf8) {
  showErrorBox(titleUtf8, textUtf8, window_);
}

void SdlWindowHost::showErrorBox(const std::string& titleUtf8, const std::string& textUtf8,
                                 SDL_Window* parent) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, titleUtf8.c_str(), textUtf8.c_str(),
                               parent) != 0) {
    std::cerr << titleUtf8 << ": " << textUtf8 << '\n';
  }
}

bool SdlWindowHost::waitInput(InputEvent& event, int timeoutMs) {
  const std::uint32_t start = SDL_GetTicks();
  for (;;) {
    SDL_Event sdlEvent;
    int got = 0;
    if (timeoutMs < 0) {
      got = SDL_WaitEvent(&sdlEvent);
    } else {
      const int elapsed = static_cast<int>(SDL_GetTicks() - start);
      const int left = timeoutMs > elapsed ? timeoutMs - elapsed : 0;
      got = left > 0 ? SDL_WaitEventTimeout(&sdlEvent, left) : SDL_PollEvent(&sdlEvent);
    }
    if (got == 0) return false;
    if (sdlEvent.type == SDL_WINDOWEVENT) {
      switch (sdlEvent.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          break;
        default:
          break;
      }
    }
    if (translateSdlEvent(sdlEvent, event)) return true;
    // An event of the game's own (the audio device's notice that a piece ended) is no input,
    // but the game has something to look at.
    if (sdlEvent.type >= SDL_USEREVENT && sdlEvent.type < SDL_LASTEVENT) return false;
  }
}

void SdlWindowHost::refresh() {
  if (!needsDraw_ || minimised_) return;
  needsDraw_ = false;
  SDL_UpdateWindowSurface(window_);
}

}  // namespace orvane
