#pragma once
#include <string_view>
#include <vector>

#include "comfort/help_overlay.h"
#include "settings/settings.h"

namespace orvane {

// The settings as the F1 overlay lists them: volumes, mute, scale, fullscreen, the two
// comfort options (these with a line saying what they do), the game controller, reading
// (auto-advance, its times, what Ctrl skips), the gauge's speed and marks, what losing the
// window's focus does, the battle HUD, the defence guard
// and self-voicing.
std::vector<SettingRow> overlaySettingRows(const Settings& settings);

// The rows of the two comfort options alone, each with its line saying what it does.
std::vector<SettingRow> comfortOptionRows(bool battleReadout, bool confirmQuit);

// The rows of the battle HUD and the defence guard, each with its line.
std::vector<SettingRow> battleHelpRows(bool battleHud, bool defenceGuard);

// A click on row `row`: a volume goes up by 10 (down with `back`, a right click), stopping at
// 100 and 0; the scale to the next mode (the previous one); a switch over. The settings file
// keys that changed (none for a row that is not there).
std::vector<std::string_view> changeOverlaySetting(Settings& settings, int row, bool back = false);

}  // namespace orvane
