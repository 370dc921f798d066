#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/fleet.h"
#include "data/save_record.h"

namespace orvane::tool {

// What a save slot holds besides the fleet.
struct SaveImage {
  std::int32_t scriptPosition = 0;  // the story's line, as stored
};

// The game's reading and writing of the 944-byte image.
SaveImage readSaveImage(std::span<const std::uint8_t> bytes, Fleet& fleet);
SaveRecord writeSaveImage(const Fleet& fleet, const SaveImage& image);

// One field of the slot by the name save show gives it ("score", "storyVars[3]",
// "weapons[2].attack", "flagship.weapon.range", "flagship.name"), with the values it can hold.
struct SaveField {
  enum class Kind { Number, Name };
  std::string path;
  Kind kind = Kind::Number;
  std::int64_t minimum = 0;
  std::int64_t maximum = 0;
  std::function<std::int64_t(const Fleet&, const SaveImage&)> get;
  std::function<void(Fleet&, SaveImage&, std::int64_t)> set;
  std::function<std::string(const Fleet&, const SaveImage&)> getName;
  std::function<void(Fleet&, SaveImage&, const std::string&)> setName;
};

// Every field, in the order of the file.
const std::vector<SaveField>& saveFields();
const SaveField* findSaveField(std::string_view path);

}  // namespace orvane::tool
