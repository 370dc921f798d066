#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "script/script.h"
#include "script/script_text.h"

namespace orvane {

namespace {

// Commands whose one argument is the rest of the line after its first space.
constexpr std::pair<std::string_view, ScriptCode> kOneArgumentCommands[] = {
    {"#ROLL", ScriptCode::Roll},   {"#WAIT", ScriptCode::Wait},     {"#SPEED", ScriptCode::Speed},
    {"#PICTURE", ScriptCode::Picture}, {"#FIGHT", ScriptCode::Fight}, {"#REPAIR", ScriptCode::Repair},
    {"#SAVE", ScriptCode::Save},   {"#MUSIC", ScriptCode::Music},   {"#SOUND", ScriptCode::Sound},
};

constexpr std::size_t kLayerFields = 5;

}  // namespace

ScriptCode Script::finish(ScriptCode code) {
  lastCode_ = code;
  return code;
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
    codeLine_ = position_;

    if (!line.empty() && line[0] == '@') {
      defineMacro(line);
      ++position_;
      continue;
    }

    const bool isJump = beginsWith(line, "#JMP");
    if (isJump || beginsWith(line, "#IF")) {
      const std::string label = isJump ? std::string(textAfterFirstSpace(line)) : chooseBranch(line);
      const std::int32_t target = labelLine(label);
      if (target == 0) {  // undefined, or on line 0
        ++position_;
        outputs[0].clear();
        return finish(ScriptCode::Ignored);
      }
      position_ = target + 1;
      continue;
    }

    if (beginsWith(line, "#SEL")) return finish(selectChoices(line, outputs, outputCount));
    if (beginsWith(line, "#LAY")) return finish(layer(line, outputs, outputCount));
    for (const auto& [word, code] : kOneArgumentCommands) {
      if (beginsWith(line, word)) {
        outputs[0] = textAfterFirstSpace(line);
        outputCount = 1;
        ++position_;
        return finish(code);
      }
    }
    if (beginsWith(line, "#END")) {
      outputs[0].clear();
      return finish(ScriptCode::End);  // stays on this line: every later step ends here again
    }
    if (beginsWith(line, "#LABEL") || beginsWith(line, "##")) {
      ++position_;
      continue;
    }
    if (beginsWith(line, "#$")) {
      runAssignment(line);
      ++position_;
      continue;
    }

    if (line.size() >= 2 && line[0] == '#') {
      outputs[0] = line;
      outputCount = 1;
      ++position_;
      return finish(ScriptCode::Ignored);
    }
    if (!line.empty() && line[0] == '\'') {
      std::string said = line.substr(1);
      expandText(said);
      outputs[0] = takeHead(said, ' ');
      outputs[1] = std::move(said);
      outputCount = 2;
      ++position_;
      return finish(ScriptCode::Speech);
    }
    if (line.size() < 2) {  // empty lines, a lone "#" and other single bytes
      ++position_;
      continue;
    }
    outputs[0] = line;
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
    if (k == outputs.size()) {
      report("a layer line has more than 50 fields; the extra ones are left out");
      break;
    }
    outputs[k++] = takeHead(rest, ',');
  }
  for (; k < kLayerFields; ++k) outputs[k] = "-1";
  layerPosX_ = numberValue(outputs[1]);
  layerPosY_ = numberValue(outputs[2]);
  outputCount = static_cast<std::int32_t>(kLayerFields);
  ++position_;
  return ScriptCode::Layer;
}

std::int32_t Script::jumpToChoice(std::int32_t k) {
  if (k < 1 || k > static_cast<std::int32_t>(kMaxChoices)) return 0;
  std::int32_t target = labelLine(choiceTargets_[static_cast<std::size_t>(k) - 1]);
  if (target == 0) return 0;
  position_ = target + 1;
  return lastCode_ == ScriptCode::Select ? 1 : -1;
}

std::int32_t Script::layerX() const {
  return lastCode_ == ScriptCode::Picture || lastCode_ == ScriptCode::Layer ? layerPosX_ : -1;
}

std::int32_t Script::layerY() const {
  return lastCode_ == ScriptCode::Picture || lastCode_ == ScriptCode::Layer ? layerPosY_ : -1;
}

}  // namespace orvane
