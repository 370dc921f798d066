#pragma once
#include <span>
#include <string_view>

#include "lint/diagnostics.h"
#include "lint/file_check.h"

namespace orvane::lint {

// Whether a map line's key is one the battle reads (BMP, BGM, WIN, ..., ENM).
bool isMapKey(std::string_view key);

// Every check of one battle map file (MAP<n>.DAT), read with the game's own line reader.
// `files`, when given, is asked for the background, the music and the enemies' close-ups.
void lintMap(std::span<const unsigned char> bytes, const FileCheck* files, FileReport& report);

}  // namespace orvane::lint
