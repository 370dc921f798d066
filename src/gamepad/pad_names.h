#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/pad_input.h"

namespace orvane {

// SDL's own names for a pad's buttons and axes ("a", "dpdown", "leftshoulder", "leftx",
// "righttrigger"), as replays and mapping strings write them.
std::optional<PadButton> padButtonNamed(std::string_view name);
std::string_view padButtonName(PadButton button);
// Also takes "triggerleft" and "triggerright" for the triggers.
std::optional<PadAxis> padAxisNamed(std::string_view name);
std::string_view padAxisName(PadAxis axis);

// What the pad's family prints on a button or trigger ("A", "×", "LB", "L1", "ZR"), as SDL
// reports the buttons: its A is the button labelled A, on every family but PlayStation's.
std::string_view padButtonLabel(PadFamily family, PadButton button);
std::string_view padTriggerLabel(PadFamily family, PadAxis trigger);

// The help overlay's line for the pad (UTF-8), in the active pad's labels.
std::string padHelpLine(PadFamily family);

}  // namespace orvane
