/*
 * Keeps the graph of ways between script lines and answers two questions about it: which macro
 * uses can be reached without a definition, and which lines form loops that never wait. The graph
 * has to be complete before either analysis is asked, and neither changes it. Lines are indices
 * from 0 here, not editor lines.
 */
#include "lint/script_flow.h"

#include <algorithm>

namespace orvane::lint {

ScriptFlow::ScriptFlow(std::size_t lines)
    : lines_(lines), next_(lines), passOver_(lines, false), assigns_(lines, false), definitions_(lines), uses_(lines) {}

// An unknown source is ignored, but a target past the end is kept, because loops() counts it as a
// way out.
void ScriptFlow::edge(std::size_t from, std::size_t to) {
  if (from < lines_) next_[from].push_back(to);
}

void ScriptFlow::setPassOver(std::size_t line, bool passOver, bool assigns) {
  if (line >= lines_) return;
  passOver_[line] = passOver;
  assigns_[line] = assigns;
}

// Ids run from 0 in order of first mention and double as bit positions in the sets below.
std::size_t ScriptFlow::macroId(const std::string& name) {
  auto [it, added] = macroIds_.try_emplace(name, macroNames_.size());
  if (added) macroNames_.push_back(name);
  return it->second;
}

void ScriptFlow::define(std::size_t line, const std::string& name, bool defines) {
  if (line < lines_) definitions_[line].push_back({macroId(name), defines});
}

void ScriptFlow::use(std::size_t line, const std::string& name) {
  if (line < lines_) uses_[line].push_back(macroId(name));
}

std::vector<MacroGap> ScriptFlow::undefinedUses(const std::vector<std::size_t>& starts) const {
  std::vector<MacroGap> gaps;
  // Rounded up to whole words: 70 names need 2, and id 70 is bit 6 of word 1.
  const std::size_t words = (macroNames_.size() + 63) / 64;
  if (words == 0) return gaps;
  // Must-be-defined sets: what is defined on every way into a line (an intersection).
  std::vector<Bits> in(lines_);
  std::vector<bool> seen(lines_, false);
  std::vector<std::size_t> work;
  for (std::size_t s : starts) {
    if (s >= lines_) continue;
    // A start begins with nothing defined. Merging only removes bits, so its set stays empty
    // whatever leads back to it.
    in[s].assign(words, 0);
    if (!seen[s]) work.push_back(s);
    seen[s] = true;
  }
  std::vector<bool> queued(lines_, false);
  for (std::size_t s : work) queued[s] = true;
  Bits out;
  while (!work.empty()) {
    const std::size_t line = work.back();
    work.pop_back();
    queued[line] = false;
    // Worked on as a copy: `in` must keep the state before the line's own definitions.
    out = in[line];
    for (auto [id, defines] : definitions_[line]) {
      const std::uint64_t bit = std::uint64_t{1} << (id % 64);
      if (defines) out[id / 64] |= bit;
      else out[id / 64] &= ~bit;
    }
    for (std::size_t to : next_[line]) {
      if (to >= lines_) continue;
      bool changed = false;
      if (!seen[to]) {
        seen[to] = true;
        // The first way in is taken whole; intersecting with an empty set would lose every
        // definition.
        in[to] = out;
        changed = true;
      } else {
        for (std::size_t w = 0; w < words; ++w) {
          // Only what both ways define survives. Sets can only shrink, so the work list runs dry
          // even with loops.
          const std::uint64_t merged = in[to][w] & out[w];
          if (merged != in[to][w]) {
            in[to][w] = merged;
            changed = true;
          }
        }
      }
      if (changed && !queued[to]) {
        queued[to] = true;
        work.push_back(to);
      }
    }
  }
  for (std::size_t line = 0; line < lines_; ++line) {
    if (!seen[line]) continue;
    for (std::size_t id : uses_[line]) {
      // Tested against the state on entry, so a definition on the same line does not cover the
      // use.
      if (!(in[line][id / 64] >> (id % 64) & 1)) gaps.push_back({line, macroNames_[id]});
    }
  }
  return gaps;
}

std::vector<LoopReport> ScriptFlow::loops() const {
  // Strongly connected parts of the graph of pass-over lines (Tarjan's, without recursion).
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> index(lines_, kNone), low(lines_, 0), component(lines_, kNone);
  std::vector<bool> onStack(lines_, false);
  std::vector<std::size_t> stack;
  std::vector<std::pair<std::size_t, std::size_t>> calls;  // line, next edge to look at
  std::size_t counter = 0;
  std::size_t components = 0;
  std::vector<std::vector<std::size_t>> members;

  // Edges to waiting lines or past the end are not followed, since no loop without waiting can
  // pass through them.
  auto inGraph = [&](std::size_t to) { return to < lines_ && passOver_[to]; };
  for (std::size_t root = 0; root < lines_; ++root) {
    if (!passOver_[root] || index[root] != kNone) continue;
    calls.push_back({root, 0});
    index[root] = low[root] = counter++;
    stack.push_back(root);
    onStack[root] = true;
    while (!calls.empty()) {
      // These are references into `calls`: the push_back below can invalidate them, so nothing may
      // use them after it in the same round.
      auto& [line, edgeAt] = calls.back();
      if (edgeAt < next_[line].size()) {
        const std::size_t to = next_[line][edgeAt++];
        if (!inGraph(to)) continue;
        if (index[to] == kNone) {
          index[to] = low[to] = counter++;
          stack.push_back(to);
          onStack[to] = true;
          calls.push_back({to, 0});
        } else if (onStack[to]) {
          // Lines already given to a finished component are off the stack and must not lower this
          // value.
          low[line] = std::min(low[line], index[to]);
        }
        continue;
      }
      // Copied because pop_back destroys the entry `line` refers to.
      const std::size_t done = line;
      calls.pop_back();
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[done]);
      // Nothing earlier on the stack can be reached, so everything down to `done` is one
      // component.
      if (low[done] == index[done]) {
        members.emplace_back();
        std::size_t member;
        do {
          member = stack.back();
          stack.pop_back();
          onStack[member] = false;
          component[member] = components;
          members.back().push_back(member);
        } while (member != done);
        ++components;
      }
    }
  }

  std::vector<LoopReport> loops;
  for (std::size_t c = 0; c < components; ++c) {
    const auto& part = members[c];
    // A component of one line is a loop only if the line leads to itself.
    bool cycle = part.size() > 1;
    bool exits = false;
    bool assigns = false;
    for (std::size_t line : part) {
      assigns = assigns || assigns_[line];
      for (std::size_t to : next_[line]) {
        if (to == line) cycle = true;
        // Waiting lines have component kNone and so count as exits, as does the end of the script.
        if (to >= lines_ || component[to] != c) exits = true;
      }
    }
    if (!cycle) continue;
    auto [first, last] = std::minmax_element(part.begin(), part.end());
    loops.push_back({*first, *last, exits, assigns});
  }
  // Components are finished with their successors first, so line order has to be restored.
  std::sort(loops.begin(), loops.end(), [](const LoopReport& a, const LoopReport& b) { return a.first < b.first; });
  return loops;
}

}  // namespace orvane::lint
