#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "script/script_code.h"

namespace orvane {

// How the interpreter reads one script line, in the order its step tests them. Shared by the
// interpreter and by the authors' lint, so that both see the same kind of line.
enum class LineKind {
  MacroDefinition,  // first byte '@'
  Jump,             // "#JMP label"
  Condition,        // "#IF comparison,true,false"
  Selection,        // "#SEL prompt,n" and the n lines after it
  Layer,            // "#LAY file,x,y,..."
  OneArgument,      // "#ROLL", "#WAIT", "#SPEED", "#PICTURE", "#FIGHT", "#REPAIR", "#SAVE", "#MUSIC", "#SOUND"
  End,              // "#END"
  Label,            // "#LABEL name" or "## name"
  Assignment,       // "#$n=expression"
  Unknown,          // any other '#' line of two bytes or more: passed to the scene as Ignored
  Speech,           // first byte '\''
  Blank,            // shorter than two bytes (and the lone "#"): passed over
  Text,             // everything else
};

struct LineClass {
  LineKind kind = LineKind::Text;
  // For OneArgument: the command word ("#MUSIC") and the code the step returns.
  std::string_view word;
  ScriptCode code = ScriptCode::None;
};

LineClass classifyLine(std::string_view line);

// "#IF" line, cut as the condition reads it: the four bytes "#IF" and one more are dropped,
// spaces removed, then comparison, true label and false label at the first two commas. `op` is
// the first of ">=", "<=", "==", "!=", ">", "<" found in the comparison past index 0 (empty
// when there is none: the condition then always takes the false label).
struct ConditionParts {
  std::string left;
  std::string_view op;
  std::string right;
  std::string whenTrue;
  std::string whenFalse;
};
ConditionParts splitCondition(std::string_view line);

// "#$n=expression", spaces removed: the target text, and the operator (0 for none, else the
// last of + - * / present) splitting the expression at its first occurrence. Without an
// operator the whole expression is `left`.
struct AssignmentParts {
  std::string target;
  char op = 0;
  std::string left;
  std::string right;
};
AssignmentParts splitAssignment(std::string_view line);

// An operand as the expression reads it: "$n" is variable n, anything else its number value.
struct Operand {
  bool variable = false;
  std::int32_t number = 0;  // the variable's number, or the value
};
// An assignment line read once into numbers, so that a loop running it again reads no text.
struct CompiledAssignment {
  std::int32_t target = 0;  // the number value of the target text
  char op = 0;
  Operand left;
  Operand right;
};
CompiledAssignment compileAssignment(std::string_view line);

}  // namespace orvane
