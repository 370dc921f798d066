#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvane::lint {

struct MacroGap {
  std::size_t line;
  std::string name;
};

// A set of lines that the script can run around without waiting for the player.
struct LoopReport {
  std::size_t first;
  std::size_t last;
  bool exits;    // some line in it can leave the loop (through a condition)
  bool assigns;  // some line in it changes a variable
};

// The ways a script can go from line to line, and what its lines do to macros. Built by the
// lint from the script engine's reading of each line; the analyses are linear in the lines.
class ScriptFlow {
 public:
  explicit ScriptFlow(std::size_t lines);

  // The script can go on from `from` to `to`; `to` at or past the end means the script ends.
  void edge(std::size_t from, std::size_t to);
  // Whether the step passes over the line without returning to a waiting scene.
  void setPassOver(std::size_t line, bool passOver, bool assigns);
  // A macro definition: `defines` false for an empty text, which undefines the name.
  void define(std::size_t line, const std::string& name, bool defines);
  void use(std::size_t line, const std::string& name);

  // The uses of macros that, on some way from one of `starts` (where nothing is defined), are
  // reached without a definition. Lines not reachable from the starts are not looked at.
  std::vector<MacroGap> undefinedUses(const std::vector<std::size_t>& starts) const;

  // The loops among lines that pass over, in line order.
  std::vector<LoopReport> loops() const;

 private:
  using Bits = std::vector<std::uint64_t>;
  std::size_t macroId(const std::string& name);

  std::size_t lines_;
  std::vector<std::vector<std::size_t>> next_;
  std::vector<bool> passOver_;
  std::vector<bool> assigns_;
  std::map<std::string, std::size_t> macroIds_;
  std::vector<std::string> macroNames_;
  std::vector<std::vector<std::pair<std::size_t, bool>>> definitions_;  // per line: id, defines
  std::vector<std::vector<std::size_t>> uses_;                          // per line: ids
};

}  // namespace orvane::lint
