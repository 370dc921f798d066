#include "presentation/screenshot_path.h"

#include <string>
#include <system_error>

namespace orvane {

namespace fs = std::filesystem;

std::optional<fs::path> screenshotFolder(const char* xdgPicturesDir, const char* home) {
  if (xdgPicturesDir != nullptr && xdgPicturesDir[0] == '/') return fs::path(xdgPicturesDir) / "orvane";
  if (home != nullptr && home[0] != '\0') return fs::path(home) / "Pictures" / "orvane";
  return std::nullopt;
}

fs::path screenshotFile(const fs::path& folder, const std::tm& localTime) {
  char stamp[32];
  if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &localTime) == 0) stamp[0] = '\0';
  const std::string base = std::string("orvane-") + stamp;
  fs::path file = folder / (base + ".png");
  std::error_code ec;
  for (int n = 2; fs::exists(file, ec) && n < 1000; ++n) {
    file = folder / (base + "-" + std::to_string(n) + ".png");
  }
  return file;
}

}  // namespace orvane
