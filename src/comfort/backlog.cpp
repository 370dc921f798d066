/*
 * Keeps the latest texts of the run and turns them into lines for a given width. New entries go in
 * through add, which drops the oldest beyond kCapacity; choiceTaken later fills in the answer.
 * lines wraps everything anew on each call, so entries never depend on a width.
 */
#include "comfort/backlog.h"

#include "graphics/text_layout.h"

namespace orvane {

namespace {

// Marks in front of a choice's items, GBK: two spaces, or "→ " for the one taken.
constexpr std::string_view kItemIndent = "    ";
// Four bytes like the indent, a two-byte character and two spaces, so taken and other items begin
// at the same offset.
constexpr std::string_view kTakenMark = "\xA1\xFA  ";  // →

void appendWrapped(std::vector<BacklogLine>& out, std::string_view text, BacklogLineKind kind,
                   int width, int halfCell) {
  const std::vector<TextLine> laid = layoutText(text, width, halfCell);
  // A text that lays out to nothing (empty, or only a NUL) still takes its line.
  if (laid.empty()) out.push_back(BacklogLine{"", kind});
  for (const TextLine& line : laid) {
    // begin and end are byte offsets into text. The bytes are copied, as lines passes in strings
    // that are gone before its result is used.
    out.push_back(BacklogLine{std::string(text.substr(line.begin, line.end - line.begin)), kind});
  }
}

}  // namespace

void Backlog::add(BacklogEntry entry) {
  entries_.push_back(std::move(entry));
  while (entries_.size() > kCapacity) entries_.pop_front();
}

void Backlog::addText(std::string words) { add(BacklogEntry{{}, std::move(words), {}, 0}); }

void Backlog::addSpeech(std::string speaker, std::string words) {
  add(BacklogEntry{std::move(speaker), std::move(words), {}, 0});
}

void Backlog::addChoices(std::string question, std::vector<std::string> items) {
  add(BacklogEntry{{}, std::move(question), std::move(items), 0});
}

// Searches from the newest entry back, past plain texts and choices already answered. An item out
// of range leaves the choice undecided, and the search still stops there.
void Backlog::choiceTaken(int item) {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->choices.empty() || it->taken != 0) continue;
    if (item >= 1 && item <= static_cast<int>(it->choices.size())) it->taken = item;
    return;
  }
}

std::vector<BacklogLine> Backlog::lines(int width, int halfCell) const {
  std::vector<BacklogLine> out;
  for (const BacklogEntry& e : entries_) {
    // out is empty only before the first entry, so the blank line falls between entries and not at
    // the top.
    if (!out.empty()) out.push_back(BacklogLine{});
    const std::string shown = e.speaker.empty() ? e.words : e.speaker + ":" + e.words;
    appendWrapped(out, shown, BacklogLineKind::Text, width, halfCell);
    for (std::size_t i = 0; i < e.choices.size(); ++i) {
      // taken counts from 1: a value of 2 marks the item at i 1, and 0 marks none.
      const bool taken = e.taken == static_cast<int>(i) + 1;
      const std::string item = std::string(taken ? kTakenMark : kItemIndent) + e.choices[i];
      appendWrapped(out, item, taken ? BacklogLineKind::Taken : BacklogLineKind::Choice, width,
                    halfCell);
    }
  }
  return out;
}

}  // namespace orvane
