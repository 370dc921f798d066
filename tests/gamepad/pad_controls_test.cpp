#include "gamepad/pad_controls.h"
#include "gamepad/pad_names.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvane {
namespace {

using Type = InputEvent::Type;
using What = PadEvent::What;

PadEvent button(What what, PadButton b, int pad = 0) {
  PadEvent e;
  e.what = what;
  e.button = b;
  e.pad = pad;
  return e;
}

PadEvent axis(PadAxis a, int value, int pad = 0) {
  PadEvent e;
  e.what = What::Axis;
  e.axis = a;
  e.value = value;
  e.pad = pad;
  return e;
}

PadEvent padEvent(What what, int pad, PadFamily family = PadFamily::Generic) {
  PadEvent e;
  e.what = what;
  e.pad = pad;
  e.family = family;
  return e;
}

InputEvent mouseMove(int x, int y) {
  InputEvent e;
  e.type = Type::MouseMove;
  e.x = x;
  e.y = y;
  return e;
}

// The game's input as one line of text each: "move 3 4", "left 3 4", "down F1", ...
std::string describe(const std::vector<InputEvent>& events) {
  static const char* const keys[] = {"Return", "Escape", "Control", "Left",  "Right", "Up",
                                     "Down",   "PageUp", "PageDown", "F1",   "Other"};
  std::ostringstream out;
  for (const InputEvent& e : events) {
    switch (e.type) {
      case Type::MouseMove:
        out << "move " << e.x << ' ' << e.y << ';';
        break;
      case Type::LeftDown:
        out << "left " << e.x << ' ' << e.y << ';';
        break;
      case Type::RightDown:
        out << "right " << e.x << ' ' << e.y << ';';
        break;
      case Type::KeyDown:
        out << "down " << keys[static_cast<int>(e.key)] << ';';
        break;
      case Type::KeyUp:
        out << "up " << keys[static_cast<int>(e.key)] << ';';
        break;
      default:
        out << "other;";
    }
  }
  return out.str();
}

std::string press(PadControls& pad, PadButton b, int padId = 0) {
  const std::string down = describe(pad.handle(button(What::Down, b, padId)));
  return down + "|" + describe(pad.handle(button(What::Up, b, padId)));
}

TEST(PadControls, ButtonTable) {
  struct Case {
    PadButton button;
    const char* made;  // down | up
  };
  const Case cases[] = {
      {PadButton::A, "move 120 80;left 120 80;|"},
      {PadButton::B, "move 120 80;right 120 80;|"},
      {PadButton::Start, "down F1;|up F1;"},
      {PadButton::Back, "down Escape;|up Escape;"},
      {PadButton::LeftShoulder, "down PageUp;|up PageUp;"},
      {PadButton::DpadRight, "move 128 80;|"},
      {PadButton::DpadUp, "move 120 72;|"},
      {PadButton::X, "|"},
      {PadButton::Y, "|"},
      {PadButton::RightShoulder, "|"},
      {PadButton::Guide, "|"},
  };
  for (const Case& c : cases) {
    PadControls pad;
    pad.noteInput(mouseMove(120, 80));
    EXPECT_EQ(press(pad, c.button), c.made) << padButtonName(c.button);
    // Any button of the pad brings the drawn cursor up where the mouse was.
    ASSERT_TRUE(pad.cursor().has_value());
  }
}

TEST(PadControls, AxisTable) {
  struct Case {
    PadAxis axis;
    int value;
    const char* made;
  };
  const Case cases[] = {
      {PadAxis::TriggerRight, 32767, "down Control;"},
      {PadAxis::TriggerRight, 16383, ""},
      {PadAxis::TriggerLeft, 32767, ""},
      {PadAxis::RightX, -32768, "down Left;up Left;"},
      {PadAxis::RightX, 20000, "down Right;up Right;"},
      {PadAxis::RightY, -20000, "down Up;up Up;"},
      {PadAxis::RightY, 32767, "down Down;up Down;"},
      {PadAxis::RightY, 9000, ""},
      {PadAxis::LeftX, 32767, ""},  // the stick moves the cursor with time, not at once
  };
  for (const Case& c : cases) {
    PadControls pad;
    pad.handle(button(What::Down, PadButton::X));  // makes pad 0 the active one
    EXPECT_EQ(describe(pad.handle(axis(c.axis, c.value))), c.made)
        << padAxisName(c.axis) << ' ' << c.value;
  }
}

TEST(PadControls, TriggerHoldsControlAndJitterNeverPressesTwice) {
  PadControls pad;
  pad.handle(button(What::Down, PadButton::X));
  std::string made;
  for (int value : {0, 16384, 9000, 20000, 8192, 8191, 8000, 30000, 0}) {
    made += describe(pad.handle(axis(PadAxis::TriggerRight, value)));
  }
  EXPECT_EQ(made, "down Control;up Control;down Control;up Control;");
}

TEST(PadControls, RightStickRepeatsTheArrowsWhileHeld) {
  PadControls pad;
  pad.handle(button(What::Down, PadButton::X));
  pad.advance(1000);
  EXPECT_EQ(describe(pad.handle(axis(PadAxis::RightX, 32767))), "down Right;up Right;");
  EXPECT_TRUE(pad.busy());
  std::string made;
  for (std::uint32_t ms = 1001; ms <= 1000 + 2 * kPadScrollRepeatMs; ++ms) made += describe(pad.advance(ms));
  EXPECT_EQ(made, "down Right;up Right;down Right;up Right;");
  // Back past the release edge: no more arrows, and nothing moves with time.
  EXPECT_EQ(describe(pad.handle(axis(PadAxis::RightX, 100))), "");
  EXPECT_FALSE(pad.busy());
  EXPECT_EQ(describe(pad.advance(2000)), "");
}

TEST(PadControls, LeftStickMovesTheCursorAMouseMoveAtEachPixel) {
  PadControls pad;
  pad.setCursorSpeed(1000);
  pad.noteInput(mouseMove(400, 300));
  EXPECT_FALSE(pad.cursor().has_value());  // the mouse has it
  pad.handle(button(What::Down, PadButton::X));
  pad.handle(axis(PadAxis::LeftX, kStickFull));
  pad.handle(axis(PadAxis::LeftY, -kStickFull));
  std::string made;
  for (std::uint32_t ms = 1; ms <= 3; ++ms) made += describe(pad.advance(ms));
  EXPECT_EQ(made, "move 401 299;move 402 298;move 403 297;");
  EXPECT_EQ(pad.cursor(), (PadPoint{403, 297}));
  // The mouse moves: the drawn cursor goes, and the pad takes over from where the mouse is.
  EXPECT_TRUE(pad.noteInput(mouseMove(10, 20)));
  EXPECT_FALSE(pad.cursor().has_value());
  EXPECT_EQ(describe(pad.advance(4)), "move 11 19;");
  EXPECT_EQ(pad.cursor(), (PadPoint{11, 19}));
}

TEST(PadControls, ALongPauseMovesNoFurtherThanItsCap) {
  PadControls pad;
  pad.setCursorSpeed(1000);
  pad.noteInput(mouseMove(0, 0));
  pad.handle(button(What::Down, PadButton::X));
  pad.advance(100);
  pad.handle(axis(PadAxis::LeftX, kStickFull));
  // The stick started at rest: the first advance counts one millisecond, whenever it comes.
  EXPECT_EQ(describe(pad.advance(5000)), "move 1 0;");
  EXPECT_EQ(describe(pad.advance(9000)), "move 51 0;");
}

TEST(PadControls, DpadStepsThenRepeatsAfterAPause) {
  PadControls pad;
  pad.noteInput(mouseMove(100, 100));
  EXPECT_EQ(describe(pad.handle(button(What::Down, PadButton::DpadDown))), "move 100 108;");
  std::string made;
  for (std::uint32_t ms = 1; ms <= kPadStepDelayMs + kPadStepRepeatMs; ++ms) made += describe(pad.advance(ms));
  EXPECT_EQ(made, "move 100 116;move 100 124;");
  pad.handle(button(What::Up, PadButton::DpadDown));
  EXPECT_FALSE(pad.busy());
}

// A column of three rows (centres at y 115, 145, 175) and one item to the right of the second.
TEST(PadMenuStep, LandsOnTheNextItemThatWayOrStays) {
  const std::vector<PadRect> items = {
      {100, 100, 100, 30}, {100, 130, 100, 30}, {100, 160, 100, 30}, {300, 130, 60, 30}};
  struct Case {
    PadPoint from;
    int dx, dy;
    std::optional<int> lands;  // the item's index
  };
  const Case cases[] = {
      {{10, 10}, 0, 1, 0},     // from outside: the nearest item that way
      {{10, 500}, 0, 1, 2},    // none lies below: the nearest of all
      {{150, 115}, 0, 1, 1},   // down the column
      {{150, 145}, 0, -1, 0},  // up the column
      {{150, 175}, 0, 1, {}},  // the menu's end: nowhere
      {{150, 145}, 1, 0, 3},   // across to the item on the right
      {{330, 145}, -1, 0, 1},  // and back
      {{150, 115}, 0, 0, {}},  // no direction
  };
  for (const Case& c : cases) {
    const auto step = padMenuStep(items, c.from, c.dx, c.dy);
    const std::string where = std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " by " +
                              std::to_string(c.dx) + "," + std::to_string(c.dy);
    ASSERT_EQ(step.has_value(), c.lands.has_value()) << where;
    if (step) {
      EXPECT_EQ(step->top, items[static_cast<std::size_t>(*c.lands)].top) << where;
      EXPECT_EQ(step->left, items[static_cast<std::size_t>(*c.lands)].left) << where;
    }
  }
}

TEST(PadControls, DpadInAMenuStepsOntoItemCentresAtTheMenusPace) {
  PadControls pad;
  std::vector<PadRect> items = {{100, 100, 100, 30}, {100, 130, 100, 30}, {100, 160, 100, 30}};
  pad.setMenuItems([&items] { return items; });
  pad.noteInput(mouseMove(5, 5));
  EXPECT_EQ(describe(pad.handle(button(What::Down, PadButton::DpadDown))), "move 150 115;");
  std::string made;
  for (std::uint32_t ms = 1; ms <= kPadStepDelayMs + kPadMenuRepeatMs; ++ms)
    made += describe(pad.advance(ms));
  EXPECT_EQ(made, "move 150 145;move 150 175;");
  pad.handle(button(What::Up, PadButton::DpadDown));
  // Without a menu the d-pad moves by pixels again.
  items.clear();
  EXPECT_EQ(press(pad, PadButton::DpadDown), "move 150 183;|");
}

TEST(PadControls, FirstPressChoosesThePadAndOthersWaitUntilItRests) {
  PadControls pad;
  pad.noteInput(mouseMove(50, 60));
  // Pad 2's stick before any button: no pad is active yet.
  EXPECT_EQ(describe(pad.handle(axis(PadAxis::TriggerRight, 32767, 2))), "");
  EXPECT_EQ(describe(pad.handle(button(What::Down, PadButton::A, 1))), "move 50 60;left 50 60;");
  // Two pads pressing at once: the second is not heard while the first holds A.
  EXPECT_EQ(describe(pad.handle(button(What::Down, PadButton::A, 2))), "");
  EXPECT_EQ(describe(pad.handle(button(What::Up, PadButton::A, 2))), "");
  // A press repeated without its release is the same press.
  EXPECT_EQ(describe(pad.handle(button(What::Down, PadButton::A, 1))), "");
  EXPECT_EQ(describe(pad.handle(button(What::Up, PadButton::A, 1))), "");
  // Pad 1 holds nothing now: pad 2 takes over with its next press.
  EXPECT_EQ(describe(pad.handle(button(What::Down, PadButton::B, 2))), "move 50 60;right 50 60;");
  EXPECT_EQ(describe(pad.handle(button(What::Down, PadButton::B, 1))), "");
}

TEST(PadControls, RemovedOrUnfocusedMidPressReleasesOnce) {
  for (What loss : {What::Removed, What::LetGo}) {
    PadControls pad;
    pad.handle(padEvent(What::Added, 7, PadFamily::PlayStation));
    pad.handle(button(What::Down, PadButton::Start, 7));
    pad.handle(button(What::Down, PadButton::A, 7));
    pad.handle(axis(PadAxis::TriggerRight, 32767, 7));
    pad.handle(axis(PadAxis::LeftX, 32767, 7));
    EXPECT_EQ(pad.family(), PadFamily::PlayStation);
    EXPECT_EQ(describe(pad.handle(padEvent(loss, 7))), "up F1;up Control;");
    EXPECT_FALSE(pad.busy());
    // The releases the pad sends afterwards (if any) make nothing more.
    EXPECT_EQ(describe(pad.handle(button(What::Up, PadButton::Start, 7))), "");
    EXPECT_EQ(describe(pad.handle(axis(PadAxis::TriggerRight, 0, 7))), "");
  }
}

TEST(PadControls, SwitchedOffThePadDoesNothing) {
  PadControls pad;
  pad.handle(button(What::Down, PadButton::X));
  pad.handle(axis(PadAxis::TriggerRight, 32767));
  EXPECT_EQ(describe(pad.setEnabled(false)), "up Control;");
  EXPECT_FALSE(pad.cursor().has_value());
  EXPECT_EQ(press(pad, PadButton::A), "|");
  EXPECT_EQ(describe(pad.handle(axis(PadAxis::RightX, 32767))), "");
  pad.setEnabled(true);
  EXPECT_EQ(press(pad, PadButton::A), "move 0 0;left 0 0;|");
}

TEST(PadControls, CursorSpeedStaysWithinItsBounds) {
  PadControls pad;
  for (auto [asked, kept] : {std::pair{0, kMinPadCursorSpeed}, std::pair{-5, kMinPadCursorSpeed},
                             std::pair{900, 900}, std::pair{1 << 30, kMaxPadCursorSpeed}}) {
    pad.setCursorSpeed(asked);
    EXPECT_EQ(pad.cursorSpeed(), kept) << asked;
  }
}

}  // namespace
}  // namespace orvane
