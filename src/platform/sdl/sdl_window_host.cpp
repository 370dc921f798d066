#include "platform/sdl/sdl_window_host.h"

#include <SDL.h>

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
  // No vsync: the window is drawn only when a frame was presented, never in a busy loop.
  host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_ACCELERATED);
  if (host->renderer_ == nullptr) host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
  if (host->renderer_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // XRGB: the top byte of the game's pixels is padding, never alpha.
  host->texture_ = SDL_CreateTexture(host->renderer_, SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, kClientWidth, kClientHeight);
  if (host->texture_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawColor(host->renderer_, 0, 0, 0, 255);
  SDL_RenderClear(host->renderer_);
  SDL_RenderPresent(host->renderer_);
  return host;
}

SdlWindowHost::~SdlWindowHost() {
  SDL_FreeSurface(readBack_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindowHost::showFrame(const SDL_Surface& frame) {
  if (frame.w != kClientWidth || frame.h != kClientHeight) return;
  if (frame.format->BytesPerPixel == 4) {
    if (SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch) != 0) return;
  } else {
    // Not the game's own layout (never the case for its frame): converted on the way.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    const int failed = SDL_ConvertPixels(frame.w, frame.h, frame.format->format, frame.pixels,
                                         frame.pitch, SDL_PIXELFORMAT_RGB888, pixels, pitch);
    SDL_UnlockTexture(texture_);
    if (failed != 0) return;
  }
  hasFrame_ = true;
  needsDraw_ = true;
}

SDL_Surface* SdlWindowHost::lastFrame() {
  if (!hasFrame_) return nullptr;
  if (readBack_ == nullptr) {
    readBack_ = SDL_CreateRGBSurfaceWithFormat(0, kClientWidth, kClientHeight, 32,
                                               SDL_PIXELFORMAT_RGB888);
    if (readBack_ == nullptr) return nullptr;
  }
  // The texture drawn afresh and read back; the next refresh shows it again.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, readBack_->pixels,
                           readBack_->pitch) != 0) {
    return nullptr;
  }
  needsDraw_ = true;
  return readBack_;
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
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace orvane
