#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "comfort/battle_readout.h"

namespace orvane {

// What the game shows at a present, as far as self-voicing reads it.
struct ShownWords {
  int messageChanges = 0;              // the message panel's count of texts set
  std::string_view messageGbk;         // its text; empty while nothing (or no panel) shows
  const void* menu = nullptr;          // the menu in use, if any
  int highlight = 0;                   // its highlighted item, 1-based, 0 for none
  std::string_view itemGbk;            // that item's text
  std::optional<AttackReport> attack;  // the attack just resolved, if the scene shows one
};

// Self-voicing's memory of what was shown: each present tells it what shows now, and it
// answers with what is new since the present before, as one line to say (UTF-8): the message
// line (speaker and words, as the panel shows them), the battle read-out, the newly
// highlighted menu item. Empty when nothing is new. It follows every present, also while
// voicing is off, so turning voicing on never reads out what was shown long before.
class SpokenCues {
 public:
  std::string newWords(const ShownWords& shown);

 private:
  int messageChanges_ = 0;
  const void* menu_ = nullptr;
  int highlight_ = 0;
  std::optional<AttackReport> attack_;
};

}  // namespace orvane
