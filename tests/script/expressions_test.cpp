/*
 * Runs script lines for assignments, conditions, macros and text expansion one at a time on a
 * Script, without playing a whole script. The script reaches its variables through a table of
 * pointers into the fixture's integers, so a test sets an operand or reads a result directly. Most
 * tests are tables of input and expected output, and their rows fix how odd input is read as much
 * as the regular cases. Problems are reported on stderr, which is captured where a message is
 * expected.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "script/script.h"
#include "script_fixture.h"

namespace orvane {
namespace {

using testing_support::plainScript;

// A script whose 38 variables are plain integers of the fixture.
class ExpressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Variables are numbered from 1, so slot 0 is never attached and both arrays have one element
    // more than there are variables.
    for (int n = 1; n <= kVariableCount; ++n) table_[static_cast<std::size_t>(n)] = &values_[static_cast<std::size_t>(n)];
    script_.setVariableTable(&table_);
  }
  std::int32_t& var(int n) { return values_[static_cast<std::size_t>(n)]; }

  // Declared before the script, so that the integers and the table outlive the script that is
  // given the table's address.
  std::array<std::int32_t, kVariableCount + 1> values_{};
  VariableTable table_{};
  Script script_ = plainScript("x", "SIN\\expr.sin");
};

// A line is split at one operator only, and which one does not follow arithmetic rules: "-" is
// taken before "+", and "*" or "/" before "-". In "$1+$2-$3" the left side "$1+$2" reads as $1,
// giving 4 - 7 = -3. Division drops the fraction toward zero, and overflow wraps around.
TEST_F(ExpressionTest, AssignmentsFollowTheLastOperatorFound) {
  struct Case {
    const char* line;
    std::int32_t expected;  // variable 5 afterwards; it starts at 10
  };
  const Case cases[] = {
      {"#$5=$1+$2-$3", -3},  // "-" wins: ($1+$2 reads $1) - $3
      {"#$5=$5+-1", 9},     // "-" wins: "$5+" reads $5
      {"#$5=2*-3", -6},
      {"#$5=6/-2", -3},
      {"#$5=-6/2", -3},
      {"#$5=7/2", 3},
      {"#$5=-7/2", -3},
      {"#$5=-3", -3},       // empty left operand counts as 0
      {"#$5=$3", 7},
      {"#$ 5 = 4 + $ 1", 8},  // spaces are removed first
      {"#$5=", 0},
      {"#$5=12abc", 12},
      {"#$5=$99", 0},        // no variable 99: reads 0
      {"#$5=$0+1", 1},
      {"#$5=7/0", 10},       // division by zero keeps the value
      {"#$5=2147483647+1", std::numeric_limits<std::int32_t>::min()},
      {"#$5=-2147483648/-1", std::numeric_limits<std::int32_t>::min()},
  };
  ::testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    // Set again for every row, since each row may overwrite variable 5 and some read it. Its 10
    // also tells a kept value from a written 0.
    var(1) = 4;
    var(2) = 100;
    var(3) = 7;
    var(5) = 10;
    script_.runAssignment(c.line);
    EXPECT_EQ(var(5), c.expected) << c.line;
  }
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("SIN\\expr.sin line 1: division by zero"), std::string::npos) << messages;
}

TEST_F(ExpressionTest, AssignmentToMissingVariableChangesNothing) {
  // Different values everywhere, so a write that lands in a wrong slot shows in the comparison.
  for (int n = 1; n <= kVariableCount; ++n) var(n) = n;
  const auto before = values_;
  ::testing::internal::CaptureStderr();
  for (const char* line : {"#$0=5", "#$39=5", "#$-1=5", "#$=5", "#$x=5"}) script_.runAssignment(line);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(values_, before);

  Script unattached = plainScript("x");
  ::testing::internal::CaptureStderr();
  unattached.runAssignment("#$5=1");  // no table: nothing to write
  ::testing::internal::GetCapturedStderr();
  // Reading without a table gives 0, just as an unknown variable does.
  EXPECT_EQ(unattached.operandValue("$5"), 0);
}

TEST_F(ExpressionTest, ConditionsChooseTheirBranch) {
  struct Case {
    const char* line;
    const char* expected;
  };
  // The row with ">=11" also guards the order of the search: split at ">" alone, its right side
  // "=11" would read as 0 and the answer would be "yes". A branch without a label gives an empty
  // string.
  const Case cases[] = {
      {"#IF $3>=10,yes,no", "yes"},
      {"#IF $3>=11,yes,no", "no"},
      {"#IF $3<=10,yes,no", "yes"},
      {"#IF $3==10,yes,no", "yes"},
      {"#IF $3!=10,yes,no", "no"},
      {"#IF $3>9,yes,no", "yes"},
      {"#IF $3<9,yes,no", "no"},
      {"#IF $3 > = 10 , yes , no", "yes"},
      {"#IF -1<0,yes,no", "yes"},
      {"#IF $3=10,yes,no", "no"},      // a single "=" is no operator
      {"#IF$3>=10,yes,no", "no"},      // the "$" is lost: 3 >= 10 is false
      {"#IF >=5,yes,no", "no"},        // operators at index 0 do not count
      {"#IF ==5>3,yes,no", "no"},      // "==" at 0 is passed, ">" splits: "==5" reads 0
      {"#IF $99==0,yes,no", "yes"},    // no variable 99 reads 0
      {"#IF 1<2,yes", "yes"},
      {"#IF 2<1,yes", ""},
      {"#IF", ""},
      {"#IF 2>1,a b,c", "ab"},         // spaces are removed from the labels too
  };
  var(3) = 10;
  for (const Case& c : cases) EXPECT_EQ(script_.chooseBranch(c.line), c.expected) << c.line;
}

// Spaces around "=" belong to the name and the value, unlike in assignments, where they are
// removed. A later definition replaces the earlier one.
TEST_F(ExpressionTest, MacroDefinitions) {
  script_.defineMacro("@name=the text");
  script_.defineMacro("@a b = c d");
  script_.defineMacro("@bare");
  script_.defineMacro("@name=replaced");
  EXPECT_EQ(script_.macros().at("name"), "replaced");
  EXPECT_EQ(script_.macros().at("a b "), " c d");
  EXPECT_EQ(script_.macros().at("bare"), "");
}

TEST_F(ExpressionTest, ExpandsMacrosAndVariableReferences) {
  var(3) = 10;
  var(5) = -4;
  script_.defineMacro("@a=AA");
  // The value keeps its reference as text; it is expanded when @b@ is used.
  script_.defineMacro("@b=<@a@>");
  script_.defineMacro("@sp=x y");
  script_.defineMacro("@empty=");
  script_.defineMacro("@v=@3@");
  struct Case {
    std::string text;
    std::string expected;
  };
  // References that cannot be resolved, or whose macro is empty, stay as written. The byte strings
  // are split into pieces because a hex escape takes every hex digit that follows: "\x403" would
  // be a single escape.
  const Case cases[] = {
      {"$5 without at signs", "$5 without at signs"},
      {"@3@", "10"},
      {"v=@5@!", "v=-4!"},
      {"@a@-@a@", "AA-AA"},
      {"@b@", "<AA>"},   // macros inside macros
      {"@v@", "10"},
      {"one @ only", "one @ only"},
      {"@zz@", "@zz@"},
      {"@99@ @0@ @-1@", "@99@ @0@ @-1@"},
      {"@empty@", "@empty@"},
      {"@u@a@v@", "@uAAv@"},  // the second "@" of @u@ opens "@a@"
      {"@@a@", "@AA"},
      {"\xB0\x40" "3@", "\xB0" "10"},          // lead 0xB0 is a single byte here
      {"\x81\x40" "3@", "\x81\x40" "3@"},      // lead 0x81 shields its trail 0x40
      {"\xB4\xD3@a@\xBF\xAA", "\xB4\xD3" "AA\xBF\xAA"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // A copy, because expandText changes its argument in place.
    std::string text = c.text;
    script_.expandText(text);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST_F(ExpressionTest, EndlessMacrosAreBoundedAndReported) {
  // One that never grows, one that doubles, and one that adds text on each round, so a limit on
  // length alone would not stop them all.
  for (const char* definition : {"@self=@self@", "@grow=@grow@@grow@", "@big=0123456789@big@@big@"}) {
    // A fresh script for each definition, so that no earlier macro takes part.
    Script script = plainScript("x", "SIN\\m.sin");
    script.defineMacro(definition);
    std::string name = std::string(definition).substr(1, std::string(definition).find('=') - 1);
    std::string text = "before @" + name + "@ after";
    ::testing::internal::CaptureStderr();
    script.expandText(text);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("SIN\\m.sin line 1: macro expansion"), std::string::npos) << definition;
    // The first line break is also the last character: one message, however many expansions were
    // cut short.
    EXPECT_EQ(messages.find('\n'), messages.size() - 1) << definition;
    EXPECT_LE(text.size(), 10 + Script::kMaxExpansionGrowth + 20) << definition;
    // Stopping the expansion must not lose the text behind the reference.
    EXPECT_EQ(text.rfind(" after"), text.size() - 6) << definition;
  }
}

TEST_F(ExpressionTest, ManyReferencesInALongLineExpandFully) {
  script_.defineMacro("@k=kk");
  std::string text;
  std::string expected;
  // 5000 short references in 25000 characters: the limits that stop endless macros must not cut
  // off a long line whose macros all end.
  for (int i = 0; i < 5000; ++i) {
    text += "ab@k@";
    expected += "abkk";
  }
  script_.expandText(text);
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace orvane
