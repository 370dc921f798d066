#include "tool_files.h"

#include <fstream>
#include <random>
#include <system_error>

namespace orvane::tool {

namespace fs = std::filesystem;

std::optional<std::string> readInput(const fs::path& path, std::size_t limit, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = shown(path) + ": no such file";
    return std::nullopt;
  }
  if (fs::is_directory(status)) {
    error = shown(path) + ": is a folder, not a file";
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    error = shown(path) + ": is not a regular file";
    return std::nullopt;
  }
  const auto size = fs::file_size(path, ec);
  if (ec) {
    error = shown(path) + ": cannot be read";
    return std::nullopt;
  }
  if (size == 0) {
    error = shown(path) + ": is empty";
    return std::nullopt;
  }
  if (size > limit) {
    error = shown(path) + ": is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
            " this command reads";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    error = shown(path) + ": cannot be read";
    return std::nullopt;
  }
  return bytes;
}

bool writeAtomically(const fs::path& path, std::string_view bytes, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = shown(path) + ": is a folder; nothing written";
    return false;
  }
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) {
    error = shown(path) + ": the folder " + shown(folder) + " does not exist; nothing written";
    return false;
  }
  std::random_device random;
  const fs::path temporary = folder / ("." + path.filename().string() + ".tmp" + std::to_string(random()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      fs::remove(temporary, ec);
      error = shown(path) + ": cannot be written; nothing written";
      return false;
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    error = shown(path) + ": cannot be replaced; nothing written";
    return false;
  }
  return true;
}

}  // namespace orvane::tool
