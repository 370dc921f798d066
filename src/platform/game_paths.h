#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// Game paths of the data files, written as the data writes them (backslashes, GBK names) and
// resolved by GameFiles.
inline std::string bmpPath(std::string_view name) { return "BMP\\" + std::string(name); }
inline std::string musicPath(std::string_view name) { return "MUSIC\\" + std::string(name); }
inline std::string sinPath(std::string_view name) { return "SIN\\" + std::string(name); }
// "MAP\MAP<n>.DAT".
inline std::string mapPath(int n) { return "MAP\\MAP" + std::to_string(n) + ".DAT"; }
// "SAVE\SAVE<n>.DAT", found in the save folder.
inline std::string savePath(std::int32_t slot) {
  return "SAVE\\SAVE" + std::to_string(slot) + ".DAT";
}

}  // namespace orvane
