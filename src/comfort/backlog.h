#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace orvane {

// One text the player was shown in a story or interlude scene, its bytes as the scene had
// them (GBK, also when they are not valid GBK).
struct BacklogEntry {
  std::string speaker;               // empty for narration
  std::string words;                 // the text, or the question of a choice
  std::vector<std::string> choices;  // the items offered; empty when no choice
  int taken = 0;                     // 1-based item the player took, 0 while undecided
};

// What a backlog line is, so the view can colour it.
enum class BacklogLineKind { Text, Choice, Taken };

// One line of the backlog as drawn: bytes of an entry, wrapped to the view's width.
struct BacklogLine {
  std::string text;
  BacklogLineKind kind = BacklogLineKind::Text;
};

// The last texts of the run, newest last. It belongs to the run: saving and loading a game
// neither store nor change it.
class Backlog {
 public:
  static constexpr std::size_t kCapacity = 200;

  void addText(std::string words);
  void addSpeech(std::string speaker, std::string words);
  void addChoices(std::string question, std::vector<std::string> items);
  // Marks the item taken in the newest undecided choice; nothing when there is none.
  void choiceTaken(int item);

  const std::deque<BacklogEntry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  // Every entry as lines no wider than width pixels (as the scene's text wraps them, with
  // single-byte characters halfCell pixels wide). A speech reads "speaker:words" as the
  // message box shows it; the items of a choice follow its question, indented, the one taken
  // marked; a blank line separates entries.
  std::vector<BacklogLine> lines(int width, int halfCell) const;

 private:
  void add(BacklogEntry entry);
  std::deque<BacklogEntry> entries_;
};

}  // namespace orvane
