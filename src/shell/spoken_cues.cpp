#include "shell/spoken_cues.h"

#include "platform/gbk.h"

namespace orvane {

namespace {

// Game text as a voice takes it: bytes that are not GBK are left out, the rest converted, and
// control characters (which only confuse a voice) become spaces.
std::string spoken(std::string_view gbk) {
  std::string utf8 = gbkToUtf8(gbk);
  for (char& c : utf8) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return utf8;
}

// Pieces said in one line are parted by a pause.
void append(std::string& line, std::string_view utf8) {
  if (utf8.empty()) return;
  if (!line.empty()) line += "。";
  line += utf8;
}

bool sameAttack(const std::optional<AttackReport>& a, const std::optional<AttackReport>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->picture == b->picture && a->damage == b->damage);
}

}  // namespace

std::string SpokenCues::newWords(const ShownWords& shown) {
  std::string line;
  if (shown.messageChanges != messageChanges_) {
    messageChanges_ = shown.messageChanges;
    append(line, spoken(shown.messageGbk));
  }
  if (!sameAttack(shown.attack, attack_)) {
    attack_ = shown.attack;
    if (attack_) append(line, readoutWords(attack_->damage));
  }
  if (shown.menu != menu_ || shown.highlight != highlight_) {
    menu_ = shown.menu;
    highlight_ = shown.highlight;
    if (highlight_ > 0) append(line, spoken(shown.itemGbk));
  }
  return line;
}

}  // namespace orvane
