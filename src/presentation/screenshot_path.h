#pragma once
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The folder screenshots go to: $XDG_PICTURES_DIR/orvane (when absolute), else
// ~/Pictures/orvane; nullopt when neither is known.
std::optional<std::filesystem::path> screenshotFolder(const char* xdgPicturesDir, const char* home);

// The pictures folder named in a user-dirs.dirs text (`XDG_PICTURES_DIR="$HOME/Bilder"`, as
// desktops write it in ~/.config/user-dirs.dirs); nullopt when it names none or no absolute one.
std::optional<std::string> picturesDirFromUserDirs(std::string_view text, const char* home);

// A file in `folder` named by the local date and time (orvane-2026-12-16_12-40-05.png),
// with -2, -3, ... added when that name is taken.
std::filesystem::path screenshotFile(const std::filesystem::path& folder, const std::tm& localTime);

}  // namespace orvane
