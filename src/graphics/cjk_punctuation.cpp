/*
 * Sorts a GBK character into opening, closing or no punctuation by searching two lists of marks,
 * converted from UTF-8 once, on the first call.
 */
#include "graphics/cjk_punctuation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gbk.h"

namespace orvane {

namespace {

// The marks as GBK characters, two bytes each.
std::vector<std::string> gbkCharacters(std::string_view utf8) {
  const std::string gbk = utf8ToGbk(utf8);
  std::vector<std::string> out;
  // Stepping by two relies on every listed mark being double-byte in GBK; a lone last byte would
  // be dropped.
  for (std::size_t i = 0; i + 1 < gbk.size(); i += 2) out.push_back(gbk.substr(i, 2));
  return out;
}

}  // namespace

PunctuationSide punctuationSide(std::string_view gbkChar) {
  static const std::vector<std::string> opening = gbkCharacters("（「『“‘");
  static const std::vector<std::string> closing = gbkCharacters("，。、；：！？）」』”’…");
  // Single-byte characters such as ASCII brackets therefore have no side.
  if (gbkChar.size() != 2) return PunctuationSide::None;
  if (std::find(opening.begin(), opening.end(), gbkChar) != opening.end()) return PunctuationSide::Opening;
  if (std::find(closing.begin(), closing.end(), gbkChar) != closing.end()) return PunctuationSide::Closing;
  return PunctuationSide::None;
}

}  // namespace orvane
