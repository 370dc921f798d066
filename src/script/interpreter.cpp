/*
 * Runs the loaded script from `position_` until a line needs the scene. `step` handles macro
 * definitions, assignments, jumps, conditions and labels itself and loops on; for other lines it
 * fills the caller's outputs and returns a code. `factsOf` remembers what a line is, so loops do
 * not classify it again. After a Select, the scene calls `jumpToChoice` to move `position_` before
 * stepping on. `lastCode_` links the calls: it decides what `jumpToChoice`, `layerX` and `layerY`
 * answer.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "script/script.h"
#include "script/script_text.h"

namespace orvane {

namespace {

constexpr std::size_t kLayerFields = 5;

}  // namespace

// Each return of `step` passes through here, so `lastCode_` matches what the caller got.
ScriptCode Script::finish(ScriptCode code) {
  lastCode_ = code;
  return code;
}

// Needs n within 0 .. lineCount - 1. `indexLabels` empties the table, so the size test refills it
// after a load; jump targets kept from older labels would otherwise send the script to wrong
// lines.
const Script::LineFacts& Script::factsOf(std::int32_t n) {
  if (facts_.size() != lines_.size()) facts_.assign(lines_.size(), LineFacts{});
  LineFacts& facts = facts_[static_cast<std::size_t>(n)];
  if (facts.known) return facts;
  const std::string& line = lines_[static_cast<std::size_t>(n)];
  facts.kind = classifyLine(line).kind;
  if (facts.kind == LineKind::Jump) {
    facts.detail = labelLine(std::string(textAfterFirstSpace(line)));
  } else if (facts.kind == LineKind::Assignment) {
    // Taken before the push, so it is the new entry's index; an index stays valid when the vector
    // grows.
    facts.detail = static_cast<std::int32_t>(assignments_.size());
    assignments_.push_back(compileAssignment(line));
  }
  facts.known = true;
  return facts;
}

ScriptCode Script::step(ScriptOutputs& outputs, std::int32_t& outputCount) {
  outputCount = 0;
  lastCode_ = ScriptCode::None;
  for (std::int32_t passed = 0;; ++passed) {
    if (position_ >= lineCount()) return finish(ScriptCode::End);
    if (passed >= kMaxLinesPerStep) {
      // A jump loop that never comes back to the scene: end the script rather than hang.
      report("too many lines passed over without anything to show; the script ends here");
      return finish(ScriptCode::End);
    }
    const std::string& line = lines_[static_cast<std::size_t>(position_)];
    // Noted before `position_` moves on, since a Select uses up several lines.
    codeLine_ = position_;
    const LineFacts& facts = factsOf(position_);

    switch (facts.kind) {
      case LineKind::MacroDefinition:
        defineMacro(line);
        ++position_;
        continue;
      case LineKind::Jump:
      case LineKind::Condition: {
        // A jump's target is fixed and comes from the facts, but a condition is evaluated on each
        // pass because its variables may have changed.
        const std::int32_t target =
            facts.kind == LineKind::Jump ? facts.detail : labelLine(chooseBranch(line));
        if (target == 0) {  // undefined, or on line 0
          ++position_;
          outputs[0].clear();
          return finish(ScriptCode::Ignored);
        }
        position_ = target + 1;
        continue;
      }
      case LineKind::Selection:
        return finish(selectChoices(line, outputs, outputCount));
      case LineKind::Layer:
        return finish(layer(line, outputs, outputCount));
      case LineKind::OneArgument:
        outputs[0] = textAfterFirstSpace(line);
        outputCount = 1;
        ++position_;
        return finish(classifyLine(line).code);
      case LineKind::End:
        outputs[0].clear();
        return finish(ScriptCode::End);  // stays on this line: every later step ends here again
      case LineKind::Label:
      case LineKind::Blank:  // empty lines, a lone "#" and other single bytes
        ++position_;
        continue;
      case LineKind::Assignment:
        runAssignment(assignments_[static_cast<std::size_t>(facts.detail)], line);
        ++position_;
        continue;
      case LineKind::Unknown:
        outputs[0] = line;
        outputCount = 1;
        ++position_;
        return finish(ScriptCode::Ignored);
      case LineKind::Speech: {
        std::string said = line.substr(1);
        // Expanded before the split, so a macro can supply the speaker's name or the space that
        // ends it.
        expandText(said);
        outputs[0] = takeHead(said, ' ');
        outputs[1] = std::move(said);
        outputCount = 2;
        ++position_;
        return finish(ScriptCode::Speech);
      }
      case LineKind::Text:
        break;
    }
    outputs[0] = line;
    // Works on the copy; the stored line keeps its references, and a later pass shows the
    // variables' new values.
    expandText(outputs[0]);
    outputCount = 1;
    ++position_;
    return finish(ScriptCode::Text);
  }
}

// "#SEL prompt,n" followed by n lines "#S text,label". Exactly n lines are used up, whatever
// they hold; choices beyond the table are used up but not offered.
ScriptCode Script::selectChoices(std::string_view line, ScriptOutputs& outputs,
                                 std::int32_t& outputCount) {
  std::string rest(textAfterFirstSpace(line));
  outputs[0] = takeHead(rest, ',');
  expandText(outputs[0]);
  const std::int32_t n = numberValue(rest);
  const std::int32_t kept = std::min<std::int32_t>(n, static_cast<std::int32_t>(kMaxChoices));
  if (n > kept) report("a choice list offers more than 14 choices; the extra ones are left out");
  for (std::int32_t k = 0; k < kept; ++k) {
    // `position_` still stands on the "#SEL" line at first, so it moves before each read.
    ++position_;
    std::string& text = outputs[static_cast<std::size_t>(k) + 1];
    std::string& target = choiceTargets_[static_cast<std::size_t>(k)];
    if (position_ < lineCount() && beginsWith(lines_[static_cast<std::size_t>(position_)], "#S")) {
      std::string choice(textAfterFirstSpace(lines_[static_cast<std::size_t>(position_)]));
      text = takeHead(choice, ',');
      expandText(text);
      target = std::move(choice);
    } else {
      text = "Detected Error";
      target.clear();
    }
  }
  std::int64_t next = std::int64_t{position_} + 1;
  if (n > kept) next += std::int64_t{n} - kept;
  position_ = static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
  // A count of 0 or less uses up no lines and still answers Select.
  outputCount = kept + 1;
  return ScriptCode::Select;
}

// "#LAY file,x,y,a,b": missing fields read "-1".
ScriptCode Script::layer(std::string_view line, ScriptOutputs& outputs, std::int32_t& outputCount) {
  std::string rest(textAfterFirstSpace(line));
  std::size_t k = 0;
  while (!rest.empty()) {
    // Tested before the write, so a 51st field never lands outside the array.
    if (k == outputs.size()) {
      report("a layer line has more than 50 fields; the extra ones are left out");
      break;
    }
    outputs[k++] = takeHead(rest, ',');
  }
  // "#LAY a,10,20" leaves k at 3, so entries 3 and 4 become "-1". Entries left from an earlier
  // step would otherwise show through.
  for (; k < kLayerFields; ++k) outputs[k] = "-1";
  layerPosX_ = numberValue(outputs[1]);
  layerPosY_ = numberValue(outputs[2]);
  outputCount = static_cast<std::int32_t>(kLayerFields);
  ++position_;
  return ScriptCode::Layer;
}

// k = 3 reads entry 2. The position moves even when the answer is -1.
std::int32_t Script::jumpToChoice(std::int32_t k) {
  if (k < 1 || k > static_cast<std::int32_t>(kMaxChoices)) return 0;
  std::int32_t target = labelLine(choiceTargets_[static_cast<std::size_t>(k) - 1]);
  if (target == 0) return 0;
  position_ = target + 1;
  return lastCode_ == ScriptCode::Select ? 1 : -1;
}

// A Picture step does not set the position itself; it gets the one the last "#LAY" left.
std::int32_t Script::layerX() const {
  return lastCode_ == ScriptCode::Picture || lastCode_ == ScriptCode::Layer ? layerPosX_ : -1;
}

std::int32_t Script::layerY() const {
  return lastCode_ == ScriptCode::Picture || lastCode_ == ScriptCode::Layer ? layerPosY_ : -1;
}

}  // namespace orvane
