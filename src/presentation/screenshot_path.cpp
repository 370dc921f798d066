/*
 * Works out where a screenshot goes, from the pictures folder to a file name that is not yet
 * taken. Only screenshotFile looks at the disk, and nothing here creates a folder or file.
 */
#include "presentation/screenshot_path.h"

#include <string>
#include <system_error>

namespace orvane {

namespace fs = std::filesystem;

std::optional<fs::path> screenshotFolder(const char* xdgPicturesDir, const char* home) {
  // A relative or empty value falls through to the home folder.
  if (xdgPicturesDir != nullptr && xdgPicturesDir[0] == '/') return fs::path(xdgPicturesDir) / "orvane";
  if (home != nullptr && home[0] != '\0') return fs::path(home) / "Pictures" / "orvane";
  return std::nullopt;
}

std::optional<std::string> picturesDirFromUserDirs(std::string_view text, const char* home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  // Later lines overwrite earlier ones, so the last usable entry wins.
  std::optional<std::string> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Moves on before any `continue` below, so each pass uses up a line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.substr(0, kKey.size()) != kKey) continue;
    line.remove_prefix(kKey.size());
    const std::size_t close = line.find('"');
    if (close == std::string_view::npos) continue;
    std::string value(line.substr(0, close));
    if (value.rfind("$HOME", 0) == 0) {
      if (home == nullptr || home[0] != '/') continue;
      // 5 is the length of "$HOME": with home "/home/a", "$HOME/Bilder" becomes "/home/a/Bilder".
      value = home + value.substr(5);
    }
    if (!value.empty() && value.front() == '/') found = value;
  }
  return found;
}

fs::path screenshotFile(const fs::path& folder, const std::tm& localTime) {
  char stamp[32];
  // When strftime returns 0 the buffer's contents are undefined, so it is made an empty string.
  if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &localTime) == 0) stamp[0] = '\0';
  const std::string base = std::string("orvane-") + stamp;
  fs::path file = folder / (base + ".png");
  std::error_code ec;
  // The name is tested but not reserved: a second call before the file is written returns the same
  // one.
  for (int n = 2; fs::exists(file, ec) && n < 1000; ++n) {
    file = folder / (base + "-" + std::to_string(n) + ".png");
  }
  return file;
}

}  // namespace orvane
