/*
 * Copies menu texts from a fixed table into owned strings, stopping at the first empty entry.
 */
#include "data/text_tables.h"

namespace orvane {

std::vector<std::string> menuItems(std::span<const std::string_view> table) {
  std::vector<std::string> items;
  for (std::string_view entry : table) {
    if (entry.empty()) break;
    items.emplace_back(entry);
  }
  return items;
}

}  // namespace orvane
