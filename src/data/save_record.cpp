#include "data/save_record.h"

#include <algorithm>
#include <type_traits>

#include "data/record_fields.h"

namespace orvane {

namespace {

// Every saved field at its offset: the layout is described once (record_fields.h) and walked
// in both directions, so saving and loading cannot disagree.
void putField(SaveRecord& image, const FieldInfo& info, std::uint32_t v) {
  for (std::size_t i = 0; i < fieldWidth(info.kind); ++i)
    image[info.offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t takeField(const SaveRecord& image, const FieldInfo& info) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < fieldWidth(info.kind); ++i)
    v |= static_cast<std::uint32_t>(image[info.offset + i]) << (8 * i);
  return v;
}

void writeImage(SaveRecord& image, const Fleet& fleet) {
  visitSavedFields(fleet, [&image](const FieldInfo& info, const auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, NameField>) {
      std::transform(value.begin(), value.end(), image.begin() + info.offset,
                     [](char c) { return static_cast<std::uint8_t>(c); });
    } else {
      putField(image, info, static_cast<std::uint32_t>(value));
    }
  });
}

void readImage(const SaveRecord& image, Fleet& fleet) {
  visitSavedFields(fleet, [&image](const FieldInfo& info, auto& value) {
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<T, NameField>) {
      std::transform(image.begin() + info.offset, image.begin() + info.offset + value.size(),
                     value.begin(), [](std::uint8_t b) { return static_cast<char>(b); });
    } else {
      value = static_cast<T>(takeField(image, info));
    }
  });
}

}  // namespace

SaveRecord encodeSaveRecord(const Fleet& fleet) {
  SaveRecord image{};
  writeImage(image, fleet);
  return image;
}

void decodeSaveRecord(std::span<const std::uint8_t> bytes, Fleet& fleet) {
  // Overlaying the file on the current image gives a short file's exact meaning: even a
  // field cut in half keeps the bytes the file does not hold.
  SaveRecord image = encodeSaveRecord(fleet);
  const std::size_t end = std::min(bytes.size(), saveRecordSize);
  if (end > saveNameOffset)
    std::copy(bytes.begin() + saveNameOffset, bytes.begin() + end, image.begin() + saveNameOffset);
  readImage(image, fleet);
}

}  // namespace orvane
