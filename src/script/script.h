#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/script_code.h"
#include "script/script_syntax.h"
#include "script/variable_table.h"

namespace orvane {

class GameFiles;

// One loaded .sin file with the state its interpreter keeps between steps: the position of the
// next line, the labels, the macros, the last "#SEL" choices and the last "#LAY" position.
// Not thread-safe: used from the game's one thread.
class Script {
 public:
  Script() = default;

  // Loads a game path such as "SIN\\main.sin", found through `files` (which is only used during
  // the call). A file that cannot be found or read leaves the script as it was and returns
  // false. Labels and macros of an earlier file stay unless the new file defines them again.
  bool load(const GameFiles& files, std::string_view gamePath);
  // The same from the stored bytes of a file; `name` is used in messages only.
  void loadImage(std::string_view image, std::string_view name);

  // The shared variable table (not owned). Without one, every variable reads 0 and assignments
  // do nothing.
  void setVariableTable(const VariableTable* table) { variableTable_ = table; }
  const VariableTable* variableTable() const { return variableTable_; }

  std::int32_t position() const { return position_; }
  // Stores n, kept within 0 .. lineCount - 1, and returns what was stored.
  std::int32_t setPosition(std::int32_t n);

  // Rebuilds the label index: "#LABEL" and "##" lines name everything after their first space.
  void indexLabels();
  // The line that defines the label, or 0 when there is none (a label on line 0 is as good as
  // undefined).
  std::int32_t labelLine(const std::string& name) const;

  // Runs the script on to the next line that needs the scene (interpreter.cpp). `outputs` is
  // the caller's list; only the entries the code uses are written. A step that passes
  // kMaxLinesPerStep lines without finding one reports it on stderr and answers End.
  ScriptCode step(ScriptOutputs& outputs, std::int32_t& outputCount);
  // Continues at the label of choice k (1-based) of the last "#SEL": 0 when it has no label
  // (position unchanged), else 1 if the last step was a Select and -1 otherwise.
  std::int32_t jumpToChoice(std::int32_t k);
  // The position of the last "#LAY", or -1 unless the last code was Picture or Layer.
  std::int32_t layerX() const;
  std::int32_t layerY() const;

  // Expressions, macros and variables (expressions.cpp).
  // The field of variable numberValue(text), or nullptr outside 1..38 or without a table.
  std::int32_t* variableSlot(std::string_view text) const;
  // The field of variable n, or nullptr outside 1..38 or without a table.
  std::int32_t* variableSlotOf(std::int32_t n) const;
  // "$n" reads variable n (0 when there is none); anything else is its number value.
  std::int32_t operandValue(std::string_view text) const;
  void runAssignment(std::string_view line);
  // The same from the line read once; runAssignment itself where it has something to report.
  void runAssignment(const CompiledAssignment& assignment, std::string_view line);
  std::string chooseBranch(std::string_view line) const;
  void defineMacro(std::string_view line);
  void expandText(std::string& text) const;

  const std::vector<std::string>& lines() const { return lines_; }
  // Files are refused beyond kMaxFileBytes, so the count always fits.
  std::int32_t lineCount() const { return static_cast<std::int32_t>(lines_.size()); }
  const std::unordered_map<std::string, std::int32_t>& labels() const { return labels_; }
  const std::map<std::string, std::string>& macros() const { return macros_; }
  const std::array<std::string, kMaxChoices>& choiceTargets() const { return choiceTargets_; }
  ScriptCode lastCode() const { return lastCode_; }
  bool scrambled() const { return scrambled_; }
  const std::string& fileName() const { return fileName_; }
  // A hash of the file's bytes as loaded (FNV-1a): an edited script has another.
  std::uint64_t contentHash() const { return contentHash_; }
  // The line the last step's code came from (a Text's, a Speech's, a Select's "#SEL").
  std::int32_t lineOfLastCode() const { return codeLine_; }

  // Lines passed over in one step before it gives up on a loop that never reaches the scene.
  // Fuzzing builds (scripts/fuzz.sh) give up sooner: their instrumented code takes seconds for
  // a million lines, which the fuzzer would report as a hang.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  static constexpr std::int32_t kMaxLinesPerStep = 20'000;
#else
  static constexpr std::int32_t kMaxLinesPerStep = 1'000'000;
#endif
  // Limits of one expansion, against macros that expand without end.
  static constexpr int kMaxExpansions = 10'000;
  static constexpr std::size_t kMaxExpansionGrowth = 1 << 20;
  // Script files larger than this are refused.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

 private:
  // What a step has worked out about a line the first time it ran it: its kind and, for the
  // lines a loop runs most, what they mean. Valid while the lines and the labels stay.
  struct LineFacts {
    bool known = false;
    LineKind kind = LineKind::Text;
    std::int32_t detail = 0;  // Jump: the line of its label; Assignment: index in assignments_
  };
  const LineFacts& factsOf(std::int32_t line);
  std::int32_t operandValue(const Operand& operand) const;

  ScriptCode finish(ScriptCode code);
  ScriptCode selectChoices(std::string_view line, ScriptOutputs& outputs, std::int32_t& outputCount);
  ScriptCode layer(std::string_view line, ScriptOutputs& outputs, std::int32_t& outputCount);
  // One message on stderr naming the file and the line being run.
  void report(std::string_view what) const;

  std::vector<std::string> lines_;
  std::unordered_map<std::string, std::int32_t> labels_;
  std::map<std::string, std::string> macros_;
  std::array<std::string, kMaxChoices> choiceTargets_;
  std::int32_t position_ = 0;
  ScriptCode lastCode_ = ScriptCode::None;
  bool scrambled_ = false;
  std::int32_t layerPosX_ = 0;
  std::int32_t layerPosY_ = 0;
  const VariableTable* variableTable_ = nullptr;
  std::string fileName_;
  std::uint64_t contentHash_ = 0;
  std::int32_t codeLine_ = 0;
  std::vector<LineFacts> facts_;  // one for each line once a step ran; empty before
  std::vector<CompiledAssignment> assignments_;
};

}  // namespace orvane
