/*
 * Translates pad buttons and axes between enum values and SDL's names, and picks the text a family
 * of pads shows for them. Two tables indexed by enum value serve both directions: a lookup by name
 * scans for the position, a lookup by value indexes straight in. The label functions fall back on
 * those names where no family wording exists, and the help line is assembled from the labels.
 */
#include "gamepad/pad_names.h"

#include <array>

namespace orvane {

namespace {

// The order must match PadButton's values, since positions are cast to and from the enum: "b" at
// index 1 stands for the button whose value is 1.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "a",          "b",          "x",     "y",     "back",      "guide",     "start",
    "leftstick",  "rightstick", "leftshoulder",   "rightshoulder",          "dpup",
    "dpdown",     "dpleft",     "dpright",        "misc1",     "paddle1",   "paddle2",
    "paddle3",    "paddle4",    "touchpad",
};

constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};

}  // namespace

// The match is exact and case-sensitive, so "A" finds nothing while "a" does.
std::optional<PadButton> padButtonNamed(std::string_view name) {
  for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
    if (kButtonNames[i] == name) return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

std::string_view padButtonName(PadButton button) {
  // The index is unchecked: the button's value must be below kPadButtonCount.
  return kButtonNames[static_cast<std::size_t>(button)];
}

std::optional<PadAxis> padAxisNamed(std::string_view name) {
  for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
    if (kAxisNames[i] == name) return static_cast<PadAxis>(i);
  }
  // Aliases stay out of the table, so padAxisName writes a trigger back in the table's spelling.
  if (name == "triggerleft") return PadAxis::TriggerLeft;
  if (name == "triggerright") return PadAxis::TriggerRight;
  return std::nullopt;
}

std::string_view padAxisName(PadAxis axis) { return kAxisNames[static_cast<std::size_t>(axis)]; }

std::string_view padButtonLabel(PadFamily family, PadButton button) {
  switch (button) {
    case PadButton::A:
      return family == PadFamily::PlayStation ? "×" : "A";
    case PadButton::B:
      return family == PadFamily::PlayStation ? "○" : "B";
    case PadButton::X:
      return family == PadFamily::PlayStation ? "□" : "X";
    case PadButton::Y:
      return family == PadFamily::PlayStation ? "△" : "Y";
    case PadButton::Back:
      if (family == PadFamily::PlayStation) return "Share";
      // This is the minus sign U+2212, not the ASCII hyphen.
      if (family == PadFamily::Nintendo) return "−";
      return "Back";
    case PadButton::Start:
      if (family == PadFamily::PlayStation) return "Options";
      if (family == PadFamily::Nintendo) return "+";
      return "Start";
    case PadButton::LeftShoulder:
      if (family == PadFamily::PlayStation) return "L1";
      if (family == PadFamily::Nintendo) return "L";
      return "LB";
    case PadButton::RightShoulder:
      if (family == PadFamily::PlayStation) return "R1";
      if (family == PadFamily::Nintendo) return "R";
      return "RB";
    default:
      // Sticks, d-pad, guide and paddles show their SDL name on every family, such as "dpup".
      return padButtonName(button);
  }
}

std::string_view padTriggerLabel(PadFamily family, PadAxis trigger) {
  const bool left = trigger == PadAxis::TriggerLeft;
  // Past this check, a false `left` can only mean the right trigger.
  if (trigger != PadAxis::TriggerLeft && trigger != PadAxis::TriggerRight) return padAxisName(trigger);
  if (family == PadFamily::PlayStation) return left ? "L2" : "R2";
  if (family == PadFamily::Nintendo) return left ? "ZL" : "ZR";
  return left ? "LT" : "RT";
}

std::string padHelpLine(PadFamily family) {
  auto button = [family](PadButton b) { return std::string(padButtonLabel(family, b)); };
  // One line of the overlay's width: single spaces between the pairs.
  return "手柄：" + button(PadButton::A) + " 点击 " + button(PadButton::B) + " 右键 " +
         button(PadButton::LeftShoulder) + " 回顾 " +
         std::string(padTriggerLabel(family, PadAxis::TriggerRight)) + " 快进 " +
         button(PadButton::Start) + " 帮助 " + button(PadButton::Back) + " 退出";
}

}  // namespace orvane
