#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::tool {

// A command's failure: one line for stderr that names the file.
struct ToolError {
  std::string message;
};

// The whole of an input file. Refuses folders, missing and unreadable files, empty files and
// files over `limit` bytes, with a message naming the file.
std::optional<std::string> readInput(const std::filesystem::path& path, std::size_t limit, std::string& error);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so that the old
// file stays whole when anything fails. Refuses a folder in place of the file.
bool writeAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// A path for messages, in the form the user wrote it.
inline std::string shown(const std::filesystem::path& path) { return path.string(); }

}  // namespace orvane::tool
