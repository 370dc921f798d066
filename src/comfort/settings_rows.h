#pragma once
#include <string_view>
#include <vector>

#include "comfort/help_overlay.h"
#include "settings/settings.h"

namespace orvane {

// The settings as the F1 overlay lists them: volumes, mute, scale, fullscreen, the two
// comfort options (these with a line saying what they do), the game controller and
// self-voicing.
std::vector<SettingRow> overlaySettingRows(const Settings& settings);

// The rows of the two comfort options alone, each with its line saying what it does.
std::vector<SettingRow> comfortOptionRows(bool battleReadout, bool confirmQuit);

// A click on row `row`: a volume goes up by 10 and from 100 back to 0, the scale to the next
// mode, a switch over. The settings file keys that changed (none for a row that is not there).
std::vector<std::string_view> changeOverlaySetting(Settings& settings, int row);

}  // namespace orvane
