/*
 * Checks how the 800 x 600 frame is placed in a window and how pointer positions are taken back to
 * it, along with the short note in the corner and the naming of screenshots. `frameViewport` gives
 * the rectangle the frame covers in drawable pixels, and `windowToFrame` has to agree with it,
 * giving a frame point inside that rectangle and nothing on the bars. The cases are mostly tables
 * with results worked out by hand. Times and folders are passed in as arguments, so the results do
 * not hang on the real clock or the user's settings.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "presentation/corner_note.h"
#include "presentation/frame_mapping.h"
#include "presentation/screenshot_path.h"

namespace orvane {
namespace {

using Mode = ScaleMode;

// Integer takes the largest whole factor that fits both ways and centres the result: in 1366 x 768
// that is 1, leaving (1366 - 800) / 2 = 283 and (768 - 600) / 2 = 84. Fit takes the smaller of the
// two ratios, 768 / 600 = 1.28, so the width is 1024 and the side bars 171. Integer does the same
// when not even one whole frame fits: 120 x 300 gives 0.15, so 120 x 90 with 105 above. A size of
// zero or less gives the empty rectangle.
TEST(FrameViewport, EachModeInWindowsLargeSmallAndOddlyShaped) {
  struct Case {
    Mode mode;
    PixelSize drawable;
    PixelRect expected;
  };
  const Case cases[] = {
      {Mode::Integer, {800, 600}, {0, 0, 800, 600}},
      {Mode::Integer, {1600, 1200}, {0, 0, 1600, 1200}},
      {Mode::Integer, {1366, 768}, {283, 84, 800, 600}},     // 1x, bars all round
      {Mode::Integer, {2560, 1440}, {480, 120, 1600, 1200}},  // 2x: 3x would be 1800 high
      {Mode::Integer, {1700, 1300}, {50, 50, 1600, 1200}},
      {Mode::Integer, {200, 150}, {0, 0, 200, 150}},         // smaller than a frame: fits
      {Mode::Integer, {120, 300}, {0, 105, 120, 90}},
      {Mode::Fit, {1366, 768}, {171, 0, 1024, 768}},          // side bars
      {Mode::Fit, {800, 1000}, {0, 200, 800, 600}},           // bars above and below
      {Mode::Fit, {1600, 1200}, {0, 0, 1600, 1200}},
      {Mode::Stretch, {1366, 768}, {0, 0, 1366, 768}},
      {Mode::Stretch, {1, 1}, {0, 0, 1, 1}},
      {Mode::Integer, {0, 600}, {}},
      {Mode::Fit, {-5, 600}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frameViewport(c.mode, c.drawable), c.expected)
        << scaleModeName(c.mode) << " " << c.drawable.width << "x" << c.drawable.height;
  }
}

TEST(WindowToFrame, MapsPointsInsideAndIgnoresTheBars) {
  // Both sizes are needed because pointer positions come in window units while the frame is laid
  // out in drawable pixels. The two differ on HiDPI screens.
  struct Case {
    Mode mode;
    PixelSize window;
    PixelSize drawable;
    int x, y;
    std::optional<FramePoint> expected;
  };
  // No value stands for a position that belongs to no frame pixel, so that a click there can be
  // ignored.
  const std::optional<FramePoint> bar;
  // A position is scaled to drawable pixels, moved by the viewport's corner, divided by the scale
  // and rounded down. In the 683 x 384 window with factor 2, x = 142 becomes 284, which is 1 past
  // the corner at 283, while 141 becomes 282 and lies on the bar. With Fit, 341 becomes 682, and
  // (682 - 171) / 1.28 = 399.2 gives 399. The far edges are exclusive: 283 + 800 = 1083 is already
  // bar.
  const Case cases[] = {
      // An 800 x 600 window is the frame itself, in every mode.
      {Mode::Integer, {800, 600}, {800, 600}, 0, 0, FramePoint{0, 0}},
      {Mode::Stretch, {800, 600}, {800, 600}, 799, 599, FramePoint{799, 599}},
      {Mode::Fit, {800, 600}, {800, 600}, 400, 300, FramePoint{400, 300}},
      // Integer 2x: each frame pixel is a 2 x 2 block.
      {Mode::Integer, {1600, 1200}, {1600, 1200}, 1599, 1199, FramePoint{799, 599}},
      {Mode::Integer, {1600, 1200}, {1600, 1200}, 3, 5, FramePoint{1, 2}},
      // Integer 1x in 1366 x 768: the frame starts at (283, 84).
      {Mode::Integer, {1366, 768}, {1366, 768}, 283, 84, FramePoint{0, 0}},
      {Mode::Integer, {1366, 768}, {1366, 768}, 1082, 683, FramePoint{799, 599}},
      {Mode::Integer, {1366, 768}, {1366, 768}, 282, 300, bar},
      {Mode::Integer, {1366, 768}, {1366, 768}, 1083, 300, bar},
      {Mode::Integer, {1366, 768}, {1366, 768}, 500, 83, bar},
      {Mode::Integer, {1366, 768}, {1366, 768}, 500, 684, bar},
      // Fit in 1366 x 768: 1024 x 768 from x = 171, 1.28 window pixels per frame pixel.
      {Mode::Fit, {1366, 768}, {1366, 768}, 171, 0, FramePoint{0, 0}},
      {Mode::Fit, {1366, 768}, {1366, 768}, 1194, 767, FramePoint{799, 599}},
      {Mode::Fit, {1366, 768}, {1366, 768}, 683, 384, FramePoint{400, 300}},
      {Mode::Fit, {1366, 768}, {1366, 768}, 170, 384, bar},
      {Mode::Fit, {1366, 768}, {1366, 768}, 1195, 384, bar},
      // Stretch: no bars, each axis on its own.
      {Mode::Stretch, {1366, 768}, {1366, 768}, 0, 767, FramePoint{0, 599}},
      {Mode::Stretch, {1366, 768}, {1366, 768}, 1365, 0, FramePoint{799, 0}},
      {Mode::Stretch, {1366, 768}, {1366, 768}, 683, 384, FramePoint{400, 300}},
      // HiDPI factor 2: an 800 x 600 window has 1600 x 1200 pixels, integer scale 2.
      {Mode::Integer, {800, 600}, {1600, 1200}, 799, 599, FramePoint{799, 599}},
      {Mode::Integer, {800, 600}, {1600, 1200}, 400, 300, FramePoint{400, 300}},
      // HiDPI 2 in a 683 x 384 window (1366 x 768 pixels): the frame at 1x, bars as above.
      {Mode::Integer, {683, 384}, {1366, 768}, 142, 42, FramePoint{1, 0}},
      {Mode::Integer, {683, 384}, {1366, 768}, 141, 42, bar},
      {Mode::Fit, {683, 384}, {1366, 768}, 341, 192, FramePoint{399, 300}},
      // A tiny window: the frame shrinks into it and still maps end to end.
      {Mode::Integer, {200, 150}, {200, 150}, 0, 0, FramePoint{0, 0}},
      {Mode::Integer, {200, 150}, {200, 150}, 199, 149, FramePoint{796, 596}},
      // Outside the window (SDL reports those while a button is held) and empty windows.
      {Mode::Stretch, {800, 600}, {800, 600}, -1, 10, bar},
      {Mode::Stretch, {800, 600}, {800, 600}, 800, 10, bar},
      {Mode::Stretch, {0, 0}, {0, 0}, 0, 0, bar},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowToFrame(c.mode, c.x, c.y, c.window, c.drawable), c.expected)
        << scaleModeName(c.mode) << " window " << c.window.width << "x" << c.window.height
        << " drawable " << c.drawable.width << "x" << c.drawable.height << " at " << c.x << ","
        << c.y;
  }
}

TEST(WindowToFrame, EveryFramePixelIsReachedInEachMode) {
  // A mapping that drops or repeats columns would leave some frame pixels out of reach.
  for (Mode mode : {Mode::Integer, Mode::Fit, Mode::Stretch}) {
    // These sizes show the frame at least 800 pixels wide in each mode. In a narrower window some
    // columns could not be reached: one of 200 pixels has at most 200 positions for 800 columns.
    for (PixelSize size : {PixelSize{1366, 768}, PixelSize{1600, 1200}, PixelSize{1024, 768}}) {
      std::vector<bool> seen(kFrameWidth, false);
      for (int x = 0; x < size.width; ++x) {
        // The middle row lies inside the centred frame in each mode, so a missing point can only
        // come from the side bars. `p->x` indexes `seen` directly and must therefore stay below
        // `kFrameWidth`.
        if (auto p = windowToFrame(mode, x, size.height / 2, size, size)) seen[p->x] = true;
      }
      EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0)
          << scaleModeName(mode) << " " << size.width;
    }
  }
}

// The tighter direction decides: 3840 x 2100 would take 4 frames across but 3 down, giving 2400 x
// 1800. For 640 x 480 the answer is larger than the space given, since one whole frame is the
// least.
TEST(StartingWindowSize, LargestWholeMultipleThatFitsAndNeverBelowOne) {
  EXPECT_EQ(startingWindowSize({1024, 740}), (PixelSize{800, 600}));
  EXPECT_EQ(startingWindowSize({1600, 1200}), (PixelSize{1600, 1200}));
  EXPECT_EQ(startingWindowSize({1920, 1050}), (PixelSize{800, 600}));
  EXPECT_EQ(startingWindowSize({3840, 2100}), (PixelSize{2400, 1800}));
  EXPECT_EQ(startingWindowSize({640, 480}), (PixelSize{800, 600}));
  EXPECT_EQ(startingWindowSize({0, 0}), (PixelSize{800, 600}));
}

TEST(ScaleMode, NamesReadBackAndUnknownNamesAreRefused) {
  for (Mode mode : {Mode::Integer, Mode::Fit, Mode::Stretch}) {
    EXPECT_EQ(parseScaleMode(scaleModeName(mode)), mode);
  }
  // The match minds case, so a capital letter makes the name unknown and no default is put in its
  // place.
  EXPECT_FALSE(parseScaleMode("Integer"));
  EXPECT_FALSE(parseScaleMode(""));
}

TEST(CornerNote, ShowsForItsTimeThenGoes) {
  CornerNote note;
  EXPECT_FALSE(note.text(0));
  note.show("Music 70", 1000);
  EXPECT_EQ(note.text(1000), "Music 70");
  // The end is exclusive: one millisecond before it the note still shows with 1 left, and at
  // `kShowMs` it is gone.
  EXPECT_EQ(note.msUntilExpiry(1000 + CornerNote::kShowMs - 1), 1u);
  EXPECT_FALSE(note.text(1000 + CornerNote::kShowMs));
  // Across the wrap of a 32-bit millisecond counter.
  note.show("Muted", 0xFFFFFF00u);
  // The unsigned difference 0x10 - 0xFFFFFF00 is 0x110, so 272 ms have passed. Comparing the two
  // times directly would put the note's start in the future.
  EXPECT_EQ(note.text(0x10u), "Muted");
}

TEST(ScreenshotPath, PicturesFolderFromTheDesktopsUserDirs) {
  const char* text =
      "# written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // `$HOME` at the start is replaced by the second argument.
  EXPECT_EQ(picturesDirFromUserDirs(text, "/home/a"), "/home/a/Bilder");
  // An absolute path needs no home folder, and the last line counts even without a line end. The
  // refusals below are a home that is not known, a relative path, a missing closing quote and a
  // text without the entry.
  EXPECT_EQ(picturesDirFromUserDirs("XDG_PICTURES_DIR=\"/srv/pics\"", nullptr), "/srv/pics");
  EXPECT_FALSE(picturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr));
  EXPECT_FALSE(picturesDirFromUserDirs("XDG_PICTURES_DIR=\"relative\"\n", "/home/a"));
  EXPECT_FALSE(picturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/unclosed\n", "/home/a"));
  EXPECT_FALSE(picturesDirFromUserDirs("", "/home/a"));
}

TEST(ScreenshotPath, FolderFromXdgOrHomeAndNamesThatDoNotOverwrite) {
  // The first argument is the pictures folder and wins when it is absolute. A relative one is
  // passed over for Pictures in the home folder, and with neither there is no place to save.
  EXPECT_EQ(screenshotFolder("/pics", "/home/a"), std::filesystem::path("/pics/orvane"));
  EXPECT_EQ(screenshotFolder("relative", "/home/a"), std::filesystem::path("/home/a/Pictures/orvane"));
  EXPECT_FALSE(screenshotFolder(nullptr, nullptr));

  // The random number keeps runs at the same time, or leftovers of an aborted one, from sharing a
  // folder, where an old file would change the names expected below.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("orvane-shots-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  std::tm when{};
  // `tm_year` counts from 1900 and `tm_mon` from 0, so 126 and 11 mean December 2026.
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 16;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 3;
  const auto first = screenshotFile(dir, when);
  EXPECT_EQ(first, dir / "orvane-2026-12-16_09-05-03.png");
  // The file has to exist for its name to count as taken. The second call with the same second
  // then adds "-2" and leaves the first picture alone.
  std::ofstream(first) << "taken";
  EXPECT_EQ(screenshotFile(dir, when), dir / "orvane-2026-12-16_09-05-03-2.png");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane
