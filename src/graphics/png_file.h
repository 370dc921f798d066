#pragma once
#include <filesystem>
#include <optional>
#include <string>

struct SDL_Surface;

namespace orvane {

// The one PNG writer: screenshots, replay pictures and the tool's map pictures.

// `picture`'s top-left width x height as opaque RGB PNG bytes (the frame's unused alpha byte
// would make the picture transparent); what the picture does not cover, or all of it when
// `picture` is null, is black. Nullopt with the reason in `error` when it cannot be encoded.
std::optional<std::string> encodePng(const SDL_Surface* picture, int width, int height,
                                     std::string& error);

// Writes the whole of `picture` as a PNG file through writeFileWhole (the folder must exist).
// Nullopt when written, else one line naming the file and what failed.
std::optional<std::string> writePngFile(const SDL_Surface& picture,
                                        const std::filesystem::path& file);

}  // namespace orvane
