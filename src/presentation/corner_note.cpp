#include "presentation/corner_note.h"

namespace orvane {

void CornerNote::show(std::string textUtf8, std::uint32_t nowMs) {
  text_ = std::move(textUtf8);
  shownAt_ = nowMs;
  showing_ = true;
}

std::optional<std::string> CornerNote::text(std::uint32_t nowMs) const {
  if (!msUntilExpiry(nowMs)) return std::nullopt;
  return text_;
}

std::optional<std::uint32_t> CornerNote::msUntilExpiry(std::uint32_t nowMs) const {
  // Unsigned difference: right across the tick counter's wrap as well.
  const std::uint32_t age = nowMs - shownAt_;
  if (!showing_ || age >= kShowMs) return std::nullopt;
  return kShowMs - age;
}

}  // namespace orvane
