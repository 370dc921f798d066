/*
 * Checks one script by walking its lines once and then judging what the walk collected. Labels and
 * macro definitions are gathered first, so that any line may refer to later ones. The walk reports
 * faults of single lines and feeds ScriptFlow with the ways between lines; duplicate labels, macro
 * cycles, undefined macros and endless loops are judged afterwards. The result also names the maps
 * and rolls the script uses and where it first repairs.
 */
#include "lint/script_lint.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "battle/map_file.h"
#include "lint/script_flow.h"
#include "lint/separators.h"
#include "platform/game_paths.h"
#include "platform/gbk.h"
#include "script/script_syntax.h"
#include "script/script_text.h"
#include "script/variable_table.h"

namespace orvane::lint {

namespace {

// Converts an index from 0 to the number an editor shows; all findings here go through it.
int editorLine(std::size_t i) { return static_cast<int>(i) + 1; }

std::string inQuotes(std::string_view gbk) { return "\"" + gbkToUtf8(gbk) + "\""; }

// A choice menu holds ten items.
constexpr std::int32_t kMenuItems = 10;

// The range starts at 1, so 0 is no variable.
bool validVariable(std::int32_t n) { return n >= 1 && n <= kVariableCount; }

// Holds the state of one run. It keeps references to the script, the context and the report, so
// these have to outlive it.
class ScriptLinter {
 public:
  ScriptLinter(const Script& script, const ScriptContext& context, FileReport& report)
      : script_(script), lines_(script.lines()), context_(context), report_(report), flow_(lines_.size()) {}

  ScriptFindings run() {
    // The order matters: checkLine() needs the labels and macros, and the four checks after it
    // need the used labels, edges and #REPAIR lines that it leaves behind.
    collectLabels();
    collectMacros();
    for (std::size_t i = 0; i < lines_.size(); ++i) checkLine(i);
    checkDuplicateLabels();
    checkMacroCycles();
    checkMacroUses();
    checkLoops();
    return findings_;
  }

 private:
  // --- labels ----------------------------------------------------------------------------
  void collectLabels() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      // Directives have the form of labels and are left out here, or two equal ones would be
      // reported as a label defined twice.
      if (classifyLine(lines_[i]).kind == LineKind::Label && !isLintDirective(lines_[i]))
        labelLines_[std::string(textAfterFirstSpace(lines_[i]))].push_back(static_cast<int>(i));
    }
  }

  // The line after the label, as a jump continues, or -1 with a diagnostic.
  int resolve(const std::string& name, std::size_t at, std::string_view code, std::string_view what) {
    // Noted even when the lookup fails; checkDuplicateLabels() uses it to choose between an error
    // and a warning.
    usedLabels_.insert(name);
    // 0 stands both for an unknown label and for one on the first line, so the two are told apart
    // below. A label at index 7 gives 8, the line after it.
    const std::int32_t line = script_.labelLine(name);
    if (line != 0) return line + 1;
    auto defined = labelLines_.find(name);
    // labelLines_ holds no directives, so the script's own table is asked as well.
    if (defined != labelLines_.end() || (script_.labels().count(name) && script_.labels().at(name) == 0)) {
      report_.add(editorLine(at), code,
                  std::string(what) + " label " + inQuotes(name) +
                      " stands on the first line, which the game treats as no label; move it down");
    } else {
      report_.add(editorLine(at), code, std::string(what) + " label " + inQuotes(name) + " does not exist");
    }
    return -1;
  }

  void checkDuplicateLabels() {
    for (const auto& [name, at] : labelLines_) {
      if (at.size() < 2) continue;
      const bool used = usedLabels_.count(name) > 0;
      for (std::size_t k = 0; k + 1 < at.size(); ++k) {
        report_.add(editorLine(static_cast<std::size_t>(at[k])), used ? "E004" : "W005",
                    "label " + inQuotes(name) + " is defined again on line " +
                        std::to_string(editorLine(static_cast<std::size_t>(at.back()))) +
                        (used ? "; jumps go there, not here" : "; a ## comment is a label too"));
      }
    }
  }

  // --- macros ----------------------------------------------------------------------------
  void collectMacros() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (classifyLine(lines_[i]).kind != LineKind::MacroDefinition) continue;
      std::string rest = lines_[i].substr(1);
      // takeHead leaves the text after '=' in `rest`.
      std::string name = takeHead(rest, '=');
      // An empty text undefines a name, so it does not count as a definition. The insert comes
      // before the move below, which empties `name`.
      if (!rest.empty()) definedAnywhere_.insert(name);
      definitions_.push_back({i, std::move(name), std::move(rest)});
    }
  }

  // The references of a text as the expansion reads them: macro names defined somewhere in the
  // file, and numbers. Reports variables outside 1..38 and names defined nowhere.
  std::vector<std::string> references(std::string_view text, std::size_t at, bool report) {
    std::vector<std::string> names;
    std::size_t cursor = 0;
    for (;;) {
      // Marks are taken in pairs from the left: in "a@X@b@12@" the pairs are X and 12, and the b
      // between them is plain text. A mark without a partner ends the search.
      const std::ptrdiff_t open = findCharFrom(text, '@', cursor);
      if (open < 0) break;
      const std::ptrdiff_t close = findCharFrom(text, '@', static_cast<std::size_t>(open) + 1);
      if (close < 0) break;
      const std::string name(text.substr(static_cast<std::size_t>(open) + 1, static_cast<std::size_t>(close - open - 1)));
      // A defined macro is tried first, so a macro named with digits is not taken for a variable.
      if (definedAnywhere_.count(name)) {
        names.push_back(name);
      } else if (const std::int32_t n = numberValue(name); n >= 1) {
        if (!validVariable(n) && report)
          report_.add(editorLine(at), "E016", "variable @" + std::to_string(n) + "@ is not one of 1..38: shown raw");
      } else {
        if (report && !name.empty())
          report_.add(editorLine(at), "W027", "macro @" + gbkToUtf8(name) + "@ is never defined: shown raw");
      }
      // Continues behind the closing mark, so it cannot open the next pair.
      cursor = static_cast<std::size_t>(close) + 1;
    }
    return names;
  }

  void use(std::size_t at, std::string_view text) {
    // Names defined nowhere are reported by references() and not returned, so they do not get a
    // second finding from the flow analysis.
    for (const std::string& name : references(text, at, true)) flow_.use(at, name);
  }

  void checkMacroCycles() {
    // Definitions of the same name are merged: an edge exists if any of its texts refers to the
    // other macro.
    std::map<std::string, std::set<std::string>> graph;
    for (const Definition& d : definitions_) {
      if (d.text.empty()) continue;
      // Reporting is off, since this step only collects edges.
      for (const std::string& name : references(d.text, d.line, false)) graph[d.name].insert(name);
    }
    // A macro expands into itself when it can reach itself.
    for (const Definition& d : definitions_) {
      if (d.text.empty() || !graph.count(d.name)) continue;
      std::set<std::string> seen;
      // Starts from the macros it refers to and not from itself, so finding its own name means a
      // real way back. With A as "@B@" and B as "@A@", the search from A visits B, then meets A.
      std::vector<std::string> todo(graph[d.name].begin(), graph[d.name].end());
      bool cycle = false;
      while (!todo.empty() && !cycle) {
        std::string next = todo.back();
        todo.pop_back();
        if (next == d.name) cycle = true;
        // Needed to end the search when it enters a cycle that does not contain this macro.
        if (!seen.insert(next).second) continue;
        for (const std::string& more : graph[next]) todo.push_back(more);
      }
      if (cycle)
        report_.add(editorLine(d.line), "E015", "macro @" + gbkToUtf8(d.name) + "@ expands into itself");
    }
  }

  void checkMacroUses() {
    // Definitions with an empty text are passed on too, as they clear the name for the lines after
    // them.
    for (const Definition& d : definitions_) flow_.define(d.line, d.name, !d.text.empty());
    // A story is entered at both index 0 and index 1, other scripts at index 1 only. As a start
    // has nothing defined, a definition on the first line does not count for the second.
    std::vector<std::size_t> starts{0};
    if (context_.role != ScriptRole::Story) starts = {1};
    else if (lines_.size() > 1) starts.push_back(1);
    // Reports a name once per line, even if the line uses it twice, and keeps a W014 from being
    // repeated as W013.
    std::set<std::pair<std::size_t, std::string>> told;
    for (const MacroGap& gap : flow_.undefinedUses(starts)) {
      if (!told.insert({gap.line, gap.name}).second) continue;
      report_.add(editorLine(gap.line), "W014",
                  "macro @" + gbkToUtf8(gap.name) + "@ is not defined on every way here from the start: shown raw");
    }
    if (context_.role != ScriptRole::Story || !context_.savesResumeAtRepair) return;
    // A load resumes at the #REPAIR line of the save with no macros at all.
    constexpr std::size_t kSeparateRuns = 64;
    std::vector<std::vector<std::size_t>> runs;
    // Up to 64 #REPAIR lines get a run each, so the message can name the interlude. Beyond that,
    // one run starts from all of them at once, which saves time but can only say "a save".
    if (repairLines_.size() <= kSeparateRuns) {
      for (std::size_t r : repairLines_) runs.push_back({r});
    } else {
      runs.push_back(repairLines_);
    }
    for (const auto& seeds : runs) {
      // The same analysis as above, but starting at the #REPAIR line, so definitions before it
      // count only if the script passes them again.
      for (const MacroGap& gap : flow_.undefinedUses(seeds)) {
        if (!told.insert({gap.line, gap.name}).second) continue;
        std::string where = seeds.size() == 1 ? "a save made in the interlude of line " +
                                                    std::to_string(editorLine(seeds[0]))
                                              : "a save";
        report_.add(editorLine(gap.line), "W013",
                    "macro @" + gbkToUtf8(gap.name) + "@ is not defined after loading " + where +
                        " (macros are not saved): define it again after the #REPAIR");
      }
    }
  }

  // --- loops -----------------------------------------------------------------------------
  bool waitsForPlayer(const LineClass& c) const {
    // An #END line has no way on and a selection waits in every role, so neither can be part of a
    // loop that never waits.
    if (c.kind == LineKind::End || c.kind == LineKind::Selection) return true;
    // In a roll only #WAIT stops the run; text and speech do not.
    if (context_.role == ScriptRole::Roll) return c.kind == LineKind::OneArgument && c.code == ScriptCode::Wait;
    if (c.kind == LineKind::Text || c.kind == LineKind::Speech) return true;
    // The interludes pass over #FIGHT, #REPAIR and #ROLL.
    return context_.role == ScriptRole::Story && c.kind == LineKind::OneArgument &&
           (c.code == ScriptCode::Fight || c.code == ScriptCode::Repair || c.code == ScriptCode::Roll);
  }

  void checkLoops() {
    // A loop with an exit and an assignment is not reported, since the assignment may change the
    // condition. Without an exit it is an error, and with an exit but no assignment a warning.
    for (const LoopReport& loop : flow_.loops()) {
      std::string span = "lines " + std::to_string(editorLine(loop.first)) + ".." + std::to_string(editorLine(loop.last));
      if (!loop.exits) {
        report_.add(editorLine(loop.first), "E022",
                    span + " loop without end and show nothing: the game stops the script there");
      } else if (!loop.assigns) {
        report_.add(editorLine(loop.first), "W023",
                    span + " can loop without end: nothing in the loop changes its conditions");
      }
    }
  }

  // --- one line --------------------------------------------------------------------------
  void fileNamed(std::size_t at, std::string_view gamePath, std::string_view what) {
    // Without a FileCheck the script is checked alone, and file names are passed over.
    if (context_.files) context_.files->check(report_, editorLine(at), gamePath, what);
  }

  void checkVariableOperand(std::size_t at, std::string_view operand) {
    // An operand without $ is not a variable and needs no check; "$40" is reported, as 40 lies
    // outside 1..38.
    if (!beginsWith(operand, "$")) return;
    const std::int32_t n = numberValue(operand.substr(1));
    if (!validVariable(n))
      report_.add(editorLine(at), "E016", "variable $" + gbkToUtf8(operand.substr(1)) + " is not one of 1..38: reads 0");
  }

  void checkLine(std::size_t i) {
    const std::string& line = lines_[i];
    const LineClass c = classifyLine(line);
    // Lines are visited in order and a #SEL stands before its choices, so consumed_ is already
    // filled for this line.
    const bool choiceLine = consumed_.count(i) > 0;
    // Set for every line, whatever its kind, because loops() looks only at lines marked here.
    flow_.setPassOver(i, !waitsForPlayer(c), c.kind == LineKind::Assignment);

    if (utf8ToGbk(gbkToUtf8(line)) != line) report_.add(editorLine(i), "E060", "bytes that are not GBK text");
    for (const SeparatorProblem& p : separatorProblems(line)) report_.add(editorLine(i), p.hidden ? "E010" : "E011", p.message);

    // A negative target means the line below. A jump whose label cannot be resolved is thus taken
    // to go on there, and the last line leads to the end of the script.
    const auto next = [&](int target) { flow_.edge(i, target < 0 ? i + 1 : static_cast<std::size_t>(target)); };
    switch (c.kind) {
      case LineKind::MacroDefinition:
        // An empty result means there is nothing to report.
        if (std::string_view lost = lostTextProblem(line); !lost.empty()) report_.add(editorLine(i), "E012", std::string(lost));
        next(-1);
        break;
      case LineKind::Jump:
        next(resolve(std::string(textAfterFirstSpace(line)), i, "E001", "#JMP to"));
        break;
      case LineKind::Condition: {
        const ConditionParts parts = splitCondition(line);
        // Index 3 is the byte after "#IF"; the size test keeps a bare "#IF" from being indexed
        // there.
        if (line.size() > 3 && line[3] != ' ')
          report_.add(editorLine(i), "W026", "the byte right after #IF is skipped: write \"#IF \" and the comparison");
        if (parts.op.empty()) {
          report_.add(editorLine(i), "W024", "no comparison (== != < > <= >=) found: always goes to the false label");
        } else {
          checkVariableOperand(i, parts.left);
          checkVariableOperand(i, parts.right);
        }
        // Both ways are entered even when no comparison was found, so both labels are checked and
        // count as used.
        next(resolve(parts.whenTrue, i, "E002", "#IF true"));
        next(resolve(parts.whenFalse, i, "E002", "#IF false"));
        break;
      }
      case LineKind::Selection:
        selection(i, line);
        break;
      case LineKind::Layer: {
        std::string rest(textAfterFirstSpace(line));
        std::size_t fields = 0;
        std::string picture;
        // Fields are cut off until nothing is left. Only the first one names a file; the others
        // are just counted.
        while (!rest.empty()) {
          std::string field = takeHead(rest, ',');
          if (fields++ == 0) picture = field;
        }
        if (fields > kScriptOutputCount)
          report_.add(editorLine(i), "E021", "#LAY with " + std::to_string(fields) + " fields; the game keeps 50");
        fileNamed(i, bmpPath(picture), "picture");
        next(-1);
        break;
      }
      case LineKind::OneArgument:
        oneArgument(i, c, std::string(textAfterFirstSpace(line)));
        next(-1);
        break;
      // No edge is added, so nothing after this line is reached through it.
      case LineKind::End:
        break;
      case LineKind::Label:
      case LineKind::Assignment:
      case LineKind::Blank:
        if (c.kind == LineKind::Assignment) assignment(i, line);
        next(-1);
        break;
      case LineKind::Unknown:
        // Lines that a #SEL above has taken as choices are not commands of their own and are not
        // reported here.
        if (!choiceLine) report_.add(editorLine(i), "W025", "unknown command " + inQuotes(line) + ": the game passes it over");
        // The edge is still needed, as a jump may land on such a line.
        next(-1);
        break;
      case LineKind::Speech:
        // The first byte marks the line as speech and is not part of the text.
        use(i, std::string_view(line).substr(1));
        next(-1);
        break;
      case LineKind::Text:
        use(i, line);
        next(-1);
        break;
    }
  }

  void selection(std::size_t i, const std::string& line) {
    std::string rest(textAfterFirstSpace(line));
    // Cuts off the text before the comma, which leaves the number of choices in `rest`.
    use(i, takeHead(rest, ','));
    const std::int32_t n = numberValue(rest);
    if (n <= 0) report_.add(editorLine(i), "E018", "#SEL offers no choice (its count is " + std::to_string(n) + ")");
    if (n > static_cast<std::int32_t>(kMaxChoices))
      report_.add(editorLine(i), "E019", "#SEL with " + std::to_string(n) + " choices; the game offers 14");
    else if (n > kMenuItems)
      report_.add(editorLine(i), "W028", "#SEL with " + std::to_string(n) + " choices; the menu shows the first ten");
    const std::size_t count = static_cast<std::size_t>(std::max<std::int32_t>(n, 0));
    // All `count` lines belong to the #SEL and are skipped, but only the first kMaxChoices of them
    // are checked and get a way on.
    const std::size_t kept = std::min(count, kMaxChoices);
    // Set whenever some choice leads to no label; the script is then taken to go on below the
    // choices.
    bool fallsThrough = n <= 0;
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t j = i + 1 + k;
      if (j >= lines_.size()) {
        // Missing lines matter only among the choices the game keeps, and the break below limits
        // this to one finding.
        if (k < kept)
          report_.add(editorLine(i), "E020", "the file ends before choice " + std::to_string(k + 1) + " of this #SEL");
        fallsThrough = true;
        break;
      }
      // Done before the test for surplus choices, so that those are not reported as unknown
      // commands either.
      consumed_.insert(j);
      if (k >= kept) continue;
      if (!beginsWith(lines_[j], "#S")) {
        report_.add(editorLine(j), "E020", "choice " + std::to_string(k + 1) + " of the #SEL on line " +
                                               std::to_string(editorLine(i)) + " does not start with #S");
        fallsThrough = true;
        continue;
      }
      std::string choice(textAfterFirstSpace(lines_[j]));
      // Uses are noted on the choice's own line, so findings point there. The cut leaves the label
      // name in `choice`.
      use(j, takeHead(choice, ','));
      const int target = resolve(choice, j, "E003", "choice");
      // The edge starts at the #SEL line, not at the choice, since the player chooses there.
      if (target < 0) fallsThrough = true;
      else flow_.edge(i, static_cast<std::size_t>(target));
    }
    // With a #SEL at index 10 and 3 choices at 11 to 13, this leads to 14. Past the end of the
    // file it means the script ends.
    if (fallsThrough) flow_.edge(i, i + 1 + count);
  }

  // Each scene acts on its own commands and passes the others over: #FIGHT, #REPAIR and #ROLL
  // belong to the story, #SAVE to the interludes, #WAIT and #SPEED to rolls.
  bool doesNothingHere(ScriptCode code) const {
    switch (code) {
      case ScriptCode::Fight:
      case ScriptCode::Repair:
      case ScriptCode::Roll:
        return context_.role != ScriptRole::Story;
      case ScriptCode::Save:
        return context_.role != ScriptRole::Interlude;
      case ScriptCode::Wait:
      case ScriptCode::Speed:
        return context_.role != ScriptRole::Roll;
      // Commands not listed above are taken to work in every scene.
      default:
        return false;
    }
  }

  static std::string_view sceneName(ScriptRole role) {
    switch (role) {
      case ScriptRole::Story:
        return "the story";
      case ScriptRole::Interlude:
        return "an interlude";
      case ScriptRole::Roll:
        return "a roll";
    }
    // Reached only by a value outside the enumeration, as each role returns above.
    return "";
  }

  void oneArgument(std::size_t i, const LineClass& c, const std::string& argument) {
    // Returns before the argument is looked at: a #ROLL in an interlude gives W029 alone, without
    // a finding for its file and without entering findings_.
    if (doesNothingHere(c.code)) {
      // Without a space find() gives npos, and substr then takes the whole line.
      const std::string_view command = std::string_view(lines_[i]).substr(0, lines_[i].find(' '));
      report_.add(editorLine(i), "W029",
                  std::string(command) + " does nothing in " + std::string(sceneName(context_.role)) +
                      ": the scene passes it over");
      return;
    }
    switch (c.code) {
      case ScriptCode::Picture:
        fileNamed(i, bmpPath(argument), "picture");
        break;
      case ScriptCode::Music:
        fileNamed(i, musicPath(argument), "music");
        break;
      case ScriptCode::Sound:
        fileNamed(i, musicPath(argument), "sound");
        break;
      case ScriptCode::Roll:
        fileNamed(i, sinPath(argument), "roll");
        // Recorded whether or not the file exists, and once for each use, so the list can hold
        // duplicates. The map numbers below are kept the same way.
        findings_.rolls.push_back(argument);
        break;
      case ScriptCode::Fight: {
        const std::int32_t n = numberValue(argument);
        fileNamed(i, mapPath(n), "map");
        findings_.maps.push_back(n);
        break;
      }
      case ScriptCode::Save:
        findings_.saves = true;
        break;
      case ScriptCode::Repair:
        // Has to be tested before the push below. Lines are visited in order, so the first one met
        // is the topmost.
        if (repairLines_.empty()) findings_.firstRepairLine = editorLine(i);
        repairLines_.push_back(i);
        break;
      default:
        break;
    }
  }

  void assignment(std::size_t i, const std::string& line) {
    const AssignmentParts parts = splitAssignment(line);
    if (beginsWith(parts.target, "$")) {
      report_.add(editorLine(i), "E016", "the target is written without $ (#$5=...): this one names no variable");
    } else if (const std::int32_t n = numberValue(parts.target); !validVariable(n)) {
      report_.add(editorLine(i), "E016", "variable " + gbkToUtf8(parts.target) + " is not one of 1..38: nothing changes");
    }
    checkVariableOperand(i, parts.left);
    // Without an operator there is only one operand, and `right` is not looked at.
    if (parts.op != 0) checkVariableOperand(i, parts.right);
    // Only a divisor written as a constant can be judged here; the value of a variable is not
    // known.
    if (parts.op == '/' && !beginsWith(parts.right, "$") && numberValue(parts.right) == 0)
      report_.add(editorLine(i), "E017", "division by zero: the variable keeps its value");
  }

  // One macro definition line. An empty text undefines the name from there on.
  struct Definition {
    std::size_t line;
    std::string name;
    std::string text;
  };

  const Script& script_;
  // Has to stay declared before flow_, whose size is taken from it; members are initialised in
  // this order.
  const std::vector<std::string>& lines_;
  const ScriptContext& context_;
  FileReport& report_;
  ScriptFlow flow_;
  ScriptFindings findings_;
  // Holds indices from 0 in rising order, so the last entry is the definition lowest in the file.
  std::map<std::string, std::vector<int>> labelLines_;
  std::set<std::string> usedLabels_;
  // Names given a non-empty text somewhere in the file, wherever that is; whether it is reached in
  // time is for the flow analysis to decide.
  std::set<std::string> definedAnywhere_;
  std::vector<Definition> definitions_;
  std::set<std::size_t> consumed_;
  // Indices of the #REPAIR lines, the starting points for the runs after a load.
  std::vector<std::size_t> repairLines_;
};

}  // namespace

ScriptFindings lintScript(const Script& script, const ScriptContext& context, FileReport& report) {
  // The linter lives only for this call; findings go to `report`, which the caller still has to
  // finish().
  return ScriptLinter(script, context, report).run();
}

}  // namespace orvane::lint
