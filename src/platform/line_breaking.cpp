/*
 * Maps each line-breaking mode to its setting word and back; names must match exactly, so
 * "Chinese" with a capital gives nullopt.
 */
#include "platform/line_breaking.h"

namespace orvane {

std::string_view lineBreakingName(LineBreaking mode) {
  return mode == LineBreaking::Chinese ? "chinese" : "original";
}

std::optional<LineBreaking> parseLineBreaking(std::string_view name) {
  if (name == "original") return LineBreaking::Original;
  if (name == "chinese") return LineBreaking::Chinese;
  return std::nullopt;
}

}  // namespace orvane
