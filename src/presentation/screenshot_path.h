#pragma once
#include <ctime>
#include <filesystem>
#include <optional>

namespace orvane {

// The folder screenshots go to: $XDG_PICTURES_DIR/orvane (when absolute), else
// ~/Pictures/orvane; nullopt when neither is known.
std::optional<std::filesystem::path> screenshotFolder(const char* xdgPicturesDir, const char* home);

// A file in `folder` named by the local date and time (orvane-2026-12-16_12-40-05.png),
// with -2, -3, ... added when that name is taken.
std::filesystem::path screenshotFile(const std::filesystem::path& folder, const std::tm& localTime);

}  // namespace orvane
