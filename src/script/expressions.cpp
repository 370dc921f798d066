#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "script/script.h"
#include "script/script_syntax.h"
#include "script/script_text.h"

namespace orvane {

namespace {

// 32-bit arithmetic that wraps instead of overflowing.
std::int32_t wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace

std::int32_t* Script::variableSlot(std::string_view text) const {
  return variableSlotOf(numberValue(text));
}

std::int32_t* Script::variableSlotOf(std::int32_t n) const {
  if (variableTable_ == nullptr || n < 1 || n > kVariableCount) return nullptr;
  return (*variableTable_)[static_cast<std::size_t>(n)];
}

std::int32_t Script::operandValue(const Operand& operand) const {
  if (!operand.variable) return operand.number;
  const std::int32_t* slot = variableSlotOf(operand.number);
  return slot != nullptr ? *slot : 0;
}

void Script::runAssignment(const CompiledAssignment& assignment, std::string_view line) {
  std::int32_t* target = variableSlotOf(assignment.target);
  const std::int64_t a = operandValue(assignment.left);
  const std::int64_t b = operandValue(assignment.right);
  std::int32_t value = 0;
  switch (assignment.op) {
    case 0:
      value = static_cast<std::int32_t>(a);
      break;
    case '+':
      value = wrap(a + b);
      break;
    case '-':
      value = wrap(a - b);
      break;
    case '*':
      value = wrap(a * b);
      break;
    default:
      if (b == 0)
        target = nullptr;  // reported by the reading of the text below
      else
        value = wrap(a / b);
      break;
  }
  if (target == nullptr) {
    runAssignment(line);
    return;
  }
  *target = value;
}

std::int32_t Script::operandValue(std::string_view text) const {
  if (!beginsWith(text, "$")) return numberValue(text);
  const std::int32_t* slot = variableSlot(text.substr(1));
  return slot != nullptr ? *slot : 0;
}

// "#$n=expression" with at most one of + - * /; when several appear, the last of the four in
// that order decides the operator, and the split is at its first occurrence.
void Script::runAssignment(std::string_view line) {
  const AssignmentParts parts = splitAssignment(line);
  std::int32_t* target = variableSlot(parts.target);
  std::int32_t value = 0;
  if (parts.op == 0) {
    value = operandValue(parts.left);
  } else {
    const std::int64_t a = operandValue(parts.left);
    const std::int64_t b = operandValue(parts.right);
    switch (parts.op) {
      case '+': value = wrap(a + b); break;
      case '-': value = wrap(a - b); break;
      case '*': value = wrap(a * b); break;
      default:
        if (b == 0) {
          report("division by zero; the variable keeps its value");
          return;
        }
        value = wrap(a / b);  // truncates toward zero; INT_MIN / -1 wraps
        break;
    }
  }
  if (target == nullptr) {
    report("assignment to variable \"" + parts.target + "\", which is not 1 to 38; nothing changes");
    return;
  }
  *target = value;
}

// "#IF a<op>b,yes,no": the name of the label to continue at.
std::string Script::chooseBranch(std::string_view line) const {
  ConditionParts parts = splitCondition(line);
  if (parts.op.empty()) return parts.whenFalse;
  const std::int32_t a = operandValue(parts.left);
  const std::int32_t b = operandValue(parts.right);
  const std::string_view op = parts.op;
  bool holds = false;
  if (op == ">=") holds = a >= b;
  else if (op == "<=") holds = a <= b;
  else if (op == "==") holds = a == b;
  else if (op == "!=") holds = a != b;
  else if (op == ">") holds = a > b;
  else holds = a < b;
  return holds ? parts.whenTrue : parts.whenFalse;
}

// "@name=text"; spaces belong to both. Without "=", the whole text is a name with no text.
void Script::defineMacro(std::string_view line) {
  std::string rest(line.substr(std::min<std::size_t>(1, line.size())));
  std::string name = takeHead(rest, '=');
  macros_[std::move(name)] = std::move(rest);
}

// Replaces "@name@" by the macro's text, or "@n@" by variable n in decimal. The search starts
// again in front of what was inserted, so macros inside macros expand too. A reference that is
// neither keeps its first "@" as written, and its second "@" may open the next reference.
void Script::expandText(std::string& text) const {
  // Everything before the cursor is final; what was inserted and the rest of the text lie in
  // `rest` from `cursor` on. Room in front of the cursor takes the next insertion, so a long
  // line does not move for every reference.
  std::string done;
  std::string rest;
  rest.swap(text);
  std::size_t cursor = 0;
  const std::size_t sizeLimit = rest.size() + kMaxExpansionGrowth;
  int expansions = 0;

  for (;;) {
    std::ptrdiff_t open = findCharFrom(rest, '@', cursor);
    if (open < 0) break;
    std::ptrdiff_t close = findCharFrom(rest, '@', static_cast<std::size_t>(open) + 1);
    if (close < 0) break;
    const std::size_t first = static_cast<std::size_t>(open);
    const std::size_t last = static_cast<std::size_t>(close);
    const std::string name = rest.substr(first + 1, last - first - 1);

    std::string_view replacement;
    std::string number;
    auto macro = macros_.find(name);
    if (macro != macros_.end() && !macro->second.empty()) {
      replacement = macro->second;
    } else if (const std::int32_t* slot = variableSlot(name)) {
      number = std::to_string(*slot);
      replacement = number;
    } else {
      done.append(rest, cursor, first + 1 - cursor);  // set this "@" aside
      cursor = first + 1;
      continue;
    }

    const std::size_t total = done.size() + (rest.size() - cursor);
    const std::size_t grown = total - (last + 1 - first) + replacement.size();
    if (++expansions > kMaxExpansions || grown > sizeLimit) {
      report("macro expansion does not end; the text is shown as expanded so far");
      break;
    }
    done.append(rest, cursor, first - cursor);
    const std::size_t tail = last + 1;
    if (replacement.size() <= tail) {
      cursor = tail - replacement.size();
      rest.replace(cursor, replacement.size(), replacement);
    } else {
      // Make room for this insertion and as much again for later ones.
      const std::size_t room = replacement.size() + (rest.size() - tail);
      std::string regrown(room, '\0');
      regrown.append(replacement);
      regrown.append(rest, tail);
      rest.swap(regrown);
      cursor = room;
    }
  }
  done.append(rest, cursor);
  text.swap(done);
}

}  // namespace orvane
