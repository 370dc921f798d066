// The lint reads each line as the interpreter does: for every kind of line, the code the step
// returns (or that it passes the line over) matches classifyLine.
#include <gtest/gtest.h>

#include "script/script.h"
#include "script/script_syntax.h"

namespace orvane {
namespace {

struct KindCase {
  const char* line;
  LineKind kind;
  ScriptCode step;  // what the step returns at this line; None: passes it over
};

TEST(LineKinds, AgreeWithTheInterpreter) {
  const KindCase cases[] = {
      {"@A=b", LineKind::MacroDefinition, ScriptCode::None},  {"#JMP nowhere", LineKind::Jump, ScriptCode::Ignored},
      {"#IF 1==1,x,y", LineKind::Condition, ScriptCode::Ignored}, {"#SEL p,1", LineKind::Selection, ScriptCode::Select},
      {"#LAY a,1,2", LineKind::Layer, ScriptCode::Layer},      {"#MUSIC a", LineKind::OneArgument, ScriptCode::Music},
      {"#SAVE 1", LineKind::OneArgument, ScriptCode::Save},    {"#END", LineKind::End, ScriptCode::End},
      {"#LABEL x", LineKind::Label, ScriptCode::None},         {"## c", LineKind::Label, ScriptCode::None},
      {"#$15=1", LineKind::Assignment, ScriptCode::None},      {"#S x", LineKind::Unknown, ScriptCode::Ignored},
      {"'A b", LineKind::Speech, ScriptCode::Speech},          {"#", LineKind::Blank, ScriptCode::None},
      {"x", LineKind::Blank, ScriptCode::None},                {"", LineKind::Blank, ScriptCode::None},
      {" #JMP x", LineKind::Text, ScriptCode::Text},           {"#SELECT p,1", LineKind::Selection, ScriptCode::Select},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(classifyLine(c.line).kind, c.kind);
    Script script;
    // Line 0 is "##", the case on line 1, then a text line that shows the step went past it.
    script.loadImage(std::string("###\n") + c.line + "\nafter", "kinds.sin");
    script.setPosition(1);
    ScriptOutputs out;
    std::int32_t count = 0;
    const ScriptCode code = script.step(out, count);
    if (c.step == ScriptCode::None) {
      EXPECT_EQ(code, ScriptCode::Text);
      EXPECT_EQ(out[0], "after");
    } else {
      EXPECT_EQ(code, c.step);
    }
  }
}

TEST(LineKinds, ConditionAndAssignmentPartsAreWhatTheInterpreterUses) {
  const ConditionParts c = splitCondition("#IF $3 >= 10,yes,no");
  EXPECT_EQ(c.left, "$3");
  EXPECT_EQ(c.op, ">=");
  EXPECT_EQ(c.right, "10");
  EXPECT_EQ(c.whenTrue, "yes");
  EXPECT_EQ(c.whenFalse, "no");
  EXPECT_TRUE(splitCondition("#IF $3=1,yes,no").op.empty());

  const AssignmentParts a = splitAssignment("#$5=$1+$2-$3");
  EXPECT_EQ(a.target, "5");
  EXPECT_EQ(a.op, '-');
  EXPECT_EQ(a.left, "$1+$2");
  EXPECT_EQ(a.right, "$3");
}

}  // namespace
}  // namespace orvane
