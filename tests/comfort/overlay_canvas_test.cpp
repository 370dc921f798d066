#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "comfort/overlay_canvas.h"
#include "graphics/surface_pixels.h"

namespace orvane {
namespace {

using testing::colourAt;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Step {
  const char* what;
  Rect frameChange;  // painted in the frame before the copy (empty: none)
  std::vector<std::function<void(OverlayCanvas&)>> drawings;
  bool overlaysChange;  // whether anything drawn over the frame differs from the step before
};

void shadeBox(OverlayCanvas& c) { c.shade(Rect{100, 60, 220, 160}); }
void fillInBox(OverlayCanvas& c) { c.fill(Rect{130, 90, 150, 110}, rgb(200, 30, 30)); }
void fillApart(OverlayCanvas& c) { c.fill(Rect{260, 190, 290, 220}, rgb(30, 200, 30)); }

// The canvas keeps what it drew and draws again only what differs, lies where the frame
// changed, or overlaps such a part: after every step its picture is the one a new canvas
// draws from scratch (a box's shade darkened twice, or a drawing left behind, shows).
TEST(OverlayCanvas, KeptDrawingsLeaveThePictureADrawingAfreshGives) {
  SDL_Surface* frame =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888);
  ASSERT_NE(frame, nullptr);
  SDL_FillRect(frame, nullptr, 0x808080);
  const std::vector<Step> steps = {
      {"a box with a mark in it", {}, {shadeBox, fillInBox}, true},
      {"the same again over the same frame", {}, {shadeBox, fillInBox}, false},
      {"the frame changes under the box", Rect{110, 70, 125, 85}, {shadeBox, fillInBox}, true},
      {"the frame changes elsewhere", Rect{0, 0, 20, 20}, {shadeBox, fillInBox}, false},
      {"the mark goes", {}, {shadeBox}, true},
      {"a drawing apart comes", Rect{10, 200, 30, 220}, {shadeBox, fillApart}, true},
      {"nothing is drawn", {}, {}, true},
  };
  OverlayCanvas kept;
  ASSERT_NE(kept.copyOf(*frame), nullptr);
  (void)kept.surface();
  std::uint32_t paint = 0x102030;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    FrameDamage changed;
    changed.reset(kWidth, kHeight);
    if (step.frameChange.width() > 0) {
      const SDL_Rect area{step.frameChange.left, step.frameChange.top, step.frameChange.width(),
                          step.frameChange.height()};
      SDL_FillRect(frame, &area, paint += 0x111111);
      changed.add(step.frameChange);
    }
    ASSERT_NE(kept.copyOf(*frame, &changed), nullptr);
    for (const auto& draw : step.drawings) draw(kept);
    const SDL_Surface* picture = kept.surface();

    OverlayCanvas fresh;
    ASSERT_NE(fresh.copyOf(*frame), nullptr);
    for (const auto& draw : step.drawings) draw(fresh);
    const SDL_Surface* expected = fresh.surface();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x)
        differing += colourAt(picture, x, y) != colourAt(expected, x, y);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(!kept.drawingChanged().empty(), step.overlaysChange);
  }
  SDL_FreeSurface(frame);
}

}  // namespace
}  // namespace orvane
