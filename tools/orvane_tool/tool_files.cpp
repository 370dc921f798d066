/*
 * Reads a command's whole input file and writes its output, turning each refusal into a one-line
 * message in `error`. Both functions test the path first so that common mistakes get their own
 * wording, then leave the transfer to the whole-file helpers. `error` is set only on failure.
 */
#include "tool_files.h"

#include <system_error>
#include <utility>

#include "platform/whole_file.h"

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
  // Devices and pipes stop here, since the size check below means something only for regular
  // files.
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
  // A file of exactly `limit` bytes passes.
  if (size > limit) {
    error = shown(path) + ": is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
            " this command reads";
    return std::nullopt;
  }
  // The file may change after it was measured, so the read carries the cap too.
  FileRead read = readFileCapped(path, limit);
  if (!read.ok()) {
    error = shown(path) + ": cannot be read";
    return std::nullopt;
  }
  if (!read.complete) {
    error = shown(path) + ": grew past the " + std::to_string(limit) + " bytes this command reads";
    return std::nullopt;
  }
  return std::move(read.bytes);
}

bool writeAtomically(const fs::path& path, std::string_view bytes, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = shown(path) + ": is a folder; nothing written";
    return false;
  }
  // A bare name such as `out.zip` has an empty parent path, which would fail the folder test
  // below.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) {
    error = shown(path) + ": the folder " + shown(folder) + " does not exist; nothing written";
    return false;
  }
  if (const auto failure = writeFileWhole(path, bytes)) {
    error = *failure + "; nothing written";
    return false;
  }
  return true;
}

}  // namespace orvane::tool
