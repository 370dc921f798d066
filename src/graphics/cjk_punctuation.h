#pragma once
#include <string_view>

namespace orvane {

// Which side of its cell a full-width punctuation mark belongs to: opening marks (（「『“‘)
// lean on the text after them, closing marks (，。、；：！？）」』”’…) on the text before.
enum class PunctuationSide { None, Opening, Closing };

// The side of one GBK character (its one or two bytes).
PunctuationSide punctuationSide(std::string_view gbkChar);

}  // namespace orvane
