// The window's present as a player's machine does it: the frame taken into the texture and
// scaled to the window by SDL's software renderer (the dummy video driver stands in for the
// display), at 1x and 2x: the whole frame, and a blink (one 40 x 40 sprite changing, told as
// its own rectangle or inside a frame the scene drew whole again).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backends/sdl/frame_presenter.h"

namespace {

using namespace orvane;

// Runs `timed` with a presenter whose window is at the benchmark's scale (its first argument)
// and a frame of one colour already taken and shown; skips when there is no window.
template <typename Timed>
void withPresenter(benchmark::State& state, Timed timed) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video driver");
    return;
  }
  {
    std::string error;
    auto presenter = FramePresenter::open({}, error);
    if (!presenter) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    const int scale = static_cast<int>(state.range(0));
    SDL_SetWindowSize(presenter->window(), 800 * scale, 600 * scale);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_FillRect(frame, nullptr, 0x204060);
    presenter->takeFrame(*frame);
    presenter->present();
    timed(*presenter, *frame);
    SDL_FreeSurface(frame);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_WindowPresent(benchmark::State& state) {
  withPresenter(state, [&state](FramePresenter& presenter, SDL_Surface& frame) {
    for (auto _ : state) {
      presenter.takeFrame(frame);
      presenter.present();
    }
  });
}
BENCHMARK(BM_WindowPresent)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_WindowPresentBlink(benchmark::State& state) {
  const bool wholeFrameDrawn = state.range(1) != 0;
  withPresenter(state, [&state, wholeFrameDrawn](FramePresenter& presenter, SDL_Surface& frame) {
    const Rect sprite{380, 280, 420, 320};
    const SDL_Rect spriteArea{sprite.left, sprite.top, sprite.width(), sprite.height()};
    FrameDamage changed;
    changed.reset(800, 600);
    bool lit = false;
    for (auto _ : state) {
      lit = !lit;
      SDL_FillRect(&frame, &spriteArea, lit ? 0xFFE080 : 0x204060);
      if (wholeFrameDrawn) {
        changed.addWhole();
      } else {
        changed.add(sprite);
      }
      presenter.takeChanges(frame, changed);
      presenter.present();
      changed.clear();
    }
  });
}
BENCHMARK(BM_WindowPresentBlink)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"scale", "whole_frame_drawn"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
