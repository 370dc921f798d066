/*
 * Sorts script lines into kinds by their first bytes and cuts conditions and assignments into
 * their parts. The cutters drop a fixed number of leading bytes without looking at them, so a line
 * should have been classified first. compileAssignment goes one step beyond splitAssignment and
 * turns the text parts into numbers. Nothing here keeps state between calls.
 */
#include "script/script_syntax.h"

#include <algorithm>
#include <utility>

#include "script/script_text.h"

namespace orvane {

namespace {

// Commands whose one argument is the rest of the line after its first space.
constexpr std::pair<std::string_view, ScriptCode> kOneArgumentCommands[] = {
    {"#ROLL", ScriptCode::Roll},   {"#WAIT", ScriptCode::Wait},     {"#SPEED", ScriptCode::Speed},
    {"#PICTURE", ScriptCode::Picture}, {"#FIGHT", ScriptCode::Fight}, {"#REPAIR", ScriptCode::Repair},
    {"#SAVE", ScriptCode::Save},   {"#MUSIC", ScriptCode::Music},   {"#SOUND", ScriptCode::Sound},
};

std::string withoutSpaces(std::string_view text) {
  std::string result(text);
  std::erase(result, ' ');
  return result;
}

LineClass only(LineKind kind) { return {kind, {}, ScriptCode::None}; }

}  // namespace

LineClass classifyLine(std::string_view line) {
  if (!line.empty() && line[0] == '@') return only(LineKind::MacroDefinition);
  if (beginsWith(line, "#JMP")) return only(LineKind::Jump);
  if (beginsWith(line, "#IF")) return only(LineKind::Condition);
  if (beginsWith(line, "#SEL")) return only(LineKind::Selection);
  if (beginsWith(line, "#LAY")) return only(LineKind::Layer);
  // A command matches by prefix alone, so "#WAITING" counts as "#WAIT". The returned word views
  // the table's literal, not the line, and stays valid after the line is gone.
  for (const auto& [word, code] : kOneArgumentCommands) {
    if (beginsWith(line, word)) return {LineKind::OneArgument, word, code};
  }
  if (beginsWith(line, "#END")) return only(LineKind::End);
  if (beginsWith(line, "#LABEL") || beginsWith(line, "##")) return only(LineKind::Label);
  if (beginsWith(line, "#$")) return only(LineKind::Assignment);
  if (line.size() >= 2 && line[0] == '#') return only(LineKind::Unknown);
  if (!line.empty() && line[0] == '\'') return only(LineKind::Speech);
  // A lone "#" ends here, as the Unknown test wants two bytes, while a lone "'" has already become
  // Speech.
  if (line.size() < 2) return only(LineKind::Blank);
  return only(LineKind::Text);
}

ConditionParts splitCondition(std::string_view line) {
  ConditionParts parts;
  std::string rest = withoutSpaces(line.substr(std::min<std::size_t>(4, line.size())));
  std::string condition = takeHead(rest, ',');
  parts.whenTrue = takeHead(rest, ',');
  parts.whenFalse = std::move(rest);

  // Two-byte operators first, so that ">=" is not read as ">". An operator at index 0 has no
  // left operand and does not count.
  static constexpr std::string_view kOperators[] = {">=", "<=", "==", "!=", ">", "<"};
  for (std::string_view candidate : kOperators) {
    std::size_t at = condition.find(candidate);
    if (at != std::string::npos && at != 0) {
      // One comma stands in for the operator so that takeHead can cut there: "$3>=10" becomes
      // "$3,10", then left "$3" and right "10".
      condition.replace(at, candidate.size(), 1, ',');
      parts.op = candidate;
      parts.left = takeHead(condition, ',');
      parts.right = std::move(condition);
      break;
    }
  }
  return parts;
}

AssignmentParts splitAssignment(std::string_view line) {
  AssignmentParts parts;
  std::string rest = withoutSpaces(line.substr(std::min<std::size_t>(2, line.size())));
  parts.target = takeHead(rest, '=');
  // There is no break, so a later operator in this list wins: "1+2*3" is cut at '*' into "1+2" and
  // "3". A leading minus counts too: "-5" gives an empty left and right "5", which
  // compileAssignment reads as 0 and 5.
  for (char candidate : {'+', '-', '*', '/'}) {
    if (rest.find(candidate) != std::string::npos) parts.op = candidate;
  }
  if (parts.op == 0) {
    parts.left = std::move(rest);
  } else {
    parts.left = takeHead(rest, parts.op);
    parts.right = std::move(rest);
  }
  return parts;
}

namespace {

Operand operandOf(std::string_view text) {
  const bool variable = beginsWith(text, "$");
  return {variable, numberValue(variable ? text.substr(1) : text)};
}

}  // namespace

CompiledAssignment compileAssignment(std::string_view line) {
  const AssignmentParts parts = splitAssignment(line);
  return {numberValue(parts.target), parts.op, operandOf(parts.left), operandOf(parts.right)};
}

}  // namespace orvane
