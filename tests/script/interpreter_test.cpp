/*
 * Steps small scripts and checks what the calls hand back: a code, output strings, how many of
 * them count, and the line where the next step begins. Lines that show nothing, such as
 * assignments, labels and jumps that find their label, are worked through inside one call. Scripts
 * reach their variables through a table of pointers to local integers, set before stepping. After
 * a step that answers Select, jumpToChoice moves to the chosen label and the following step shows
 * the text there. Loops, oversized lines and failing assignments are checked through captured
 * standard error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script.h"
#include "script_fixture.h"

namespace orvane {
namespace {

using testing_support::plainScript;

struct StepResult {
  ScriptCode code;
  std::vector<std::string> outputs;  // the first outputCount entries
  std::int32_t position;             // position afterwards
  // -1 stands for outputs.size(). The test uses this field only when it is 0 or more, so a
  // negative count cannot be expected from the table and has a test of its own below.
  std::int32_t count = -1;           // outputCount when it differs from outputs.size()
};

struct StepCase {
  const char* name;
  std::string text;  // line 0 first
  std::vector<StepResult> steps;
};

using C = ScriptCode;

TEST(StepTest, CodesOutputsAndPositions) {
  const StepCase cases[] = {
      {"one-argument commands keep their argument whole",
       "#SOUND a b.wav\n#MUSIC\n#MUSIC  x y.mid\n#PICTURE p.bmp\n#FIGHT 3\n#REPAIR r\n#SAVE 2\n"
       "#ROLL end.sin\n#WAIT 5\n#SPEED 1",
       {{C::Sound, {"a b.wav"}, 1},
        {C::Music, {""}, 2},
        {C::Music, {" x y.mid"}, 3},
        {C::Picture, {"p.bmp"}, 4},
        {C::Fight, {"3"}, 5},
        {C::Repair, {"r"}, 6},
        {C::Save, {"2"}, 7},
        {C::Roll, {"end.sin"}, 8},
        {C::Wait, {"5"}, 9},
        {C::Speed, {"1"}, 10},
        {C::End, {}, 10}}},
      {"arguments, layer fields and jump labels are not expanded",
       "@m=X\n#MUSIC @m@\n#LAY @m@,1\n#JMP @m@\n#LABEL X\nafter",
       {{C::Music, {"@m@"}, 2}, {C::Layer, {"@m@", "1", "-1", "-1", "-1"}, 3}, {C::Ignored, {""}, 4, 0}}},
      {"a longer word counts as its command", "#SOUNDS x\n#SELECT q,0",
       {{C::Sound, {"x"}, 1}, {C::Select, {"q"}, 2}}},
      {"#END stays on its line", "a text\n#END\nafter",
       {{C::Text, {"a text"}, 1}, {C::End, {""}, 1, 0}, {C::End, {""}, 1, 0}}},
      {"unknown # lines come back with the line", "#S\n#XYZ 1\n#",
       {{C::Ignored, {"#S"}, 1}, {C::Ignored, {"#XYZ 1"}, 2}, {C::End, {}, 3}}},
      {"single bytes, empty lines, comments and labels pass silently",
       "x\n\n#\n## note\n#LABEL l\n@m=1\nab",
       {{C::Text, {"ab"}, 7}}},
      {"a line starting with a space is text", " #JMP a\n#LABEL a",
       {{C::Text, {" #JMP a"}, 1}, {C::End, {}, 2}}},
      {"speech splits at the first space after expansion",
       "'\n'alone\n'Bob hello  there\n@w=Ann Lee\n'@w@ hi",
       {{C::Speech, {"", ""}, 1},
        {C::Speech, {"alone", ""}, 2},
        {C::Speech, {"Bob", "hello  there"}, 3},
        {C::Speech, {"Ann", "Lee hi"}, 5}}},
      {"a jump continues after the label line", "#JMP b\nskipped\n#LABEL b\nhere",
       {{C::Text, {"here"}, 4}}},
      {"a jump to an undefined label is ignored", "#JMP nowhere\nnext",
       {{C::Ignored, {""}, 1, 0}, {C::Text, {"next"}, 2}}},
      {"a label on line 0 is undefined", "#LABEL zero\n#JMP zero\nnext",
       {{C::Ignored, {""}, 2, 0}, {C::Text, {"next"}, 3}}},
      {"jumps go to the later of two definitions",
       "x\n#JMP d\n#LABEL d\nfirst\n#LABEL d\nsecond",
       {{C::Text, {"second"}, 6}}},
      {"#IF jumps to the branch it chooses", "x\n#IF 2>1,yes,no\n#LABEL no\nno\n#LABEL yes\nyes",
       {{C::Text, {"yes"}, 6}}},
      {"#IF with only a true label falls to the empty name",
       "x\n#IF 1>2,yes\n#LABEL\nempty label", {{C::Text, {"empty label"}, 4}}},
      {"#SEL uses exactly n lines, #SOUND and #SAVE lines included",
       "#SEL Pick,3\n#SOUND one,a\n#S two,b\n#SAVE three,c\nafter",
       {{C::Select, {"Pick", "one", "two", "three"}, 4}, {C::Text, {"after"}, 5}}},
      {"a choice line without #S is an error choice", "#SEL Q,2\n#S a,b\nplain\nafter",
       {{C::Select, {"Q", "a", "Detected Error"}, 3}, {C::Text, {"after"}, 4}}},
      {"choices running past the last line", "#SEL Q,3\n#S a,b",
       {{C::Select, {"Q", "a", "Detected Error", "Detected Error"}, 4}, {C::End, {}, 4}}},
      {"a #SEL of no choices uses up nothing", "#SEL Q,0\nafter",
       {{C::Select, {"Q"}, 1}, {C::Text, {"after"}, 2}}},
      {"prompt and choice texts are expanded, targets are not", "@m=M\n#SEL @m@ ask,1\n#S @m@,@m@",
       {{C::Select, {"M ask", "M"}, 3}}},
      {"#LAY fills missing fields with -1", "#LAY f.bmp,10\n#LAY\n#LAY a,1,2,3,4,5,6",
       {{C::Layer, {"f.bmp", "10", "-1", "-1", "-1"}, 1},
        {C::Layer, {"-1", "-1", "-1", "-1", "-1"}, 2},
        {C::Layer, {"a", "1", "2", "3", "4"}, 3}}},
      {"assignments and conditions run between shown lines",
       "x\n#$15=4\n#$15=$15*2\n#IF $15==8,ok,bad\n#LABEL bad\nbad\n#LABEL ok\nv=@15@",
       {{C::Text, {"v=8"}, 8}}},
  };
  VariableTable table{};
  for (const StepCase& c : cases) {
    // A new integer for each case keeps one case's value from reaching the next; slot 15 must be
    // pointed at it again before the script runs.
    std::int32_t value = 0;
    table[15] = &value;
    Script script = plainScript(c.text);
    script.setVariableTable(&table);
    ScriptOutputs outputs;
    int n = 0;
    for (const StepResult& expected : c.steps) {
      SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(++n));
      // No case expects -99, so a step that does not write the count is caught.
      std::int32_t count = -99;
      EXPECT_EQ(script.step(outputs, count), expected.code);
      EXPECT_EQ(script.lastCode(), expected.code);
      ASSERT_EQ(count, expected.count >= 0 ? expected.count
                                           : static_cast<std::int32_t>(expected.outputs.size()));
      for (std::size_t k = 0; k < expected.outputs.size(); ++k) EXPECT_EQ(outputs[k], expected.outputs[k]);
      EXPECT_EQ(script.position(), expected.position);
    }
  }
}

// Running off the end differs from #END, which empties outputs[0] as the table above shows: here
// the caller's strings stay and just the count becomes 0.
TEST(StepTest, EndAfterLastLineLeavesOutputsAlone) {
  Script script = plainScript("text");
  ScriptOutputs outputs;
  std::int32_t count = 0;
  EXPECT_EQ(script.step(outputs, count), C::Text);
  outputs[0] = "kept";
  EXPECT_EQ(script.step(outputs, count), C::End);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(outputs[0], "kept");

  Script never;  // a script that was never loaded ends at once
  EXPECT_EQ(never.step(outputs, count), C::End);
  EXPECT_EQ(outputs[0], "kept");
}

// The answer depends on the last code: after Layer or Picture it is the last layer's position,
// after a text or before the first step it is -1.
TEST(StepTest, LayerPositionOnlyAfterPictureOrLayer) {
  Script script = plainScript("#LAY f.bmp,3,4\n#PICTURE p\nsome text\n#LAY g,7");
  ScriptOutputs outputs;
  std::int32_t count = 0;
  EXPECT_EQ(script.layerX(), -1);  // nothing stepped yet
  script.step(outputs, count);
  EXPECT_EQ(script.layerX(), 3);
  EXPECT_EQ(script.layerY(), 4);
  script.step(outputs, count);  // a picture keeps the last layer position
  EXPECT_EQ(script.layerX(), 3);
  script.step(outputs, count);
  EXPECT_EQ(script.layerX(), -1);
  EXPECT_EQ(script.layerY(), -1);
  script.step(outputs, count);
  EXPECT_EQ(script.layerX(), 7);
  EXPECT_EQ(script.layerY(), -1);  // its own "-1"
}

TEST(StepTest, NegativeChoiceCountAnswersCountPlusOne) {
  Script script = plainScript("#SEL Q,-3\nafter");
  ScriptOutputs outputs;
  std::int32_t count = 0;
  EXPECT_EQ(script.step(outputs, count), C::Select);
  EXPECT_EQ(count, -2);
  EXPECT_EQ(script.position(), 1);
}

TEST(StepTest, OversizedSelAndLayStayWithinTheirTables) {
  std::string text = "#SEL Q,20\n";
  for (int k = 1; k <= 20; ++k) text += "#S c" + std::to_string(k) + ",l" + std::to_string(k) + "\n";
  text += "after\n#LAY f";
  for (int k = 1; k <= 60; ++k) text += "," + std::to_string(k);
  Script script = plainScript(text);
  ScriptOutputs outputs;
  std::int32_t count = 0;

  ::testing::internal::CaptureStderr();
  // The prompt and 14 choices make 15 outputs, yet all 20 choice lines are used up: position
  // 1+20=21. Otherwise the surplus #S lines would come up as steps of their own.
  EXPECT_EQ(script.step(outputs, count), C::Select);
  EXPECT_EQ(count, 15);
  EXPECT_EQ(outputs[14], "c14");
  EXPECT_EQ(outputs[15], "");  // the extra choices are used up but not offered
  // Targets are stored without the prompt, so the choice in outputs[k] has its target in
  // choiceTargets()[k-1].
  EXPECT_EQ(script.choiceTargets()[13], "l14");
  EXPECT_EQ(script.position(), 21);
  EXPECT_EQ(script.step(outputs, count), C::Text);
  EXPECT_EQ(outputs[0], "after");

  EXPECT_EQ(script.step(outputs, count), C::Layer);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(outputs[49], "49");  // field 50 is the last one kept
  EXPECT_EQ(script.layerX(), 1);
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("SIN\\test.sin line 1:"), std::string::npos) << messages;
  EXPECT_NE(messages.find("line 23:"), std::string::npos) << messages;
}

TEST(JumpToChoiceTest, JumpsToTheChosenLabel) {
  Script script = plainScript(
      "x\n#SEL Q,3\n#S a,la\n#S b,undefined\nnot a choice\nafter\n#LABEL la\nat a");
  ScriptOutputs outputs;
  std::int32_t count = 0;
  ASSERT_EQ(script.step(outputs, count), C::Select);
  EXPECT_EQ(script.choiceTargets()[0], "la");
  EXPECT_EQ(script.choiceTargets()[2], "");

  for (std::int32_t k : {0, 2, 3, 15, -1}) {
    EXPECT_EQ(script.jumpToChoice(k), 0) << k;
    EXPECT_EQ(script.position(), 5) << k;
  }
  EXPECT_EQ(script.jumpToChoice(1), 1);
  EXPECT_EQ(script.position(), 7);
  EXPECT_EQ(script.step(outputs, count), C::Text);
  EXPECT_EQ(outputs[0], "at a");
  EXPECT_EQ(script.jumpToChoice(1), -1);  // the last code is no longer Select
  EXPECT_EQ(script.position(), 7);
}

TEST(JumpToChoiceTest, UndefinedChoiceGoesOnAfterTheSelBlock) {
  Script script = plainScript("#SEL Q,1\n#S a,nowhere\nafter");
  ScriptOutputs outputs;
  std::int32_t count = 0;
  script.step(outputs, count);
  EXPECT_EQ(script.jumpToChoice(1), 0);
  EXPECT_EQ(script.step(outputs, count), C::Text);
  EXPECT_EQ(outputs[0], "after");
}

TEST(StepTest, EndlessJumpLoopIsBoundedAndReported) {
  Script script = plainScript("x\n#LABEL top\n#JMP top\nnever", "SIN\\loop.sin");
  ScriptOutputs outputs;
  std::int32_t count = 0;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(script.step(outputs, count), C::End);
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(count, 0);
  EXPECT_NE(messages.find("SIN\\loop.sin line "), std::string::npos) << messages;
  EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one message: " << messages;
}

TEST(StepTest, LongButFiniteLoopsStillRun) {
  // A counting loop of a thousand rounds passes several thousand lines in one step.
  Script script = plainScript("x\n#LABEL top\n#$15=$15+1\n#IF $15<1000,top,out\n#LABEL out\nn@15@");
  VariableTable table{};
  std::int32_t value = 0;
  table[15] = &value;
  script.setVariableTable(&table);
  ScriptOutputs outputs;
  std::int32_t count = 0;
  EXPECT_EQ(script.step(outputs, count), C::Text);
  EXPECT_EQ(outputs[0], "n1000");
}

// A step keeps what it read of a line (a jump's target, an assignment) only while the lines
// and labels stay: a file loaded over it, keeping labels of the old one it does not define
// again, is read afresh, and a failing assignment reports as the first time.
TEST(StepTest, WhatAStepKeptOfALineGoesWithANewFile) {
  Script script = plainScript("x\n#JMP there\n#LABEL there\nfirst\n#LABEL kept\nkept one");
  VariableTable table{};
  std::int32_t value = 0;
  table[15] = &value;
  script.setVariableTable(&table);
  ScriptOutputs outputs;
  std::int32_t count = 0;
  script.setPosition(1);
  EXPECT_EQ(script.step(outputs, count), C::Text);
  EXPECT_EQ(outputs[0], "first");

  script.loadImage(
      "#x\n#JMP there\n#$15=$15+2\n#$15=1/0\n#JMP kept\nkept one\n#LABEL there\nsecond",
      "SIN\\other.sin");
  script.setPosition(1);
  EXPECT_EQ(script.step(outputs, count), C::Text);
  EXPECT_EQ(outputs[0], "second") << "the jump reads the new file's label";
  for (int round = 0; round < 2; ++round) {
    script.setPosition(2);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(script.step(outputs, count), C::Text);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(outputs[0], "kept one") << "a label of the old file stays";
    EXPECT_EQ(value, 2 * (round + 1));
    EXPECT_NE(messages.find("other.sin line 4: division by zero"), std::string::npos) << messages;
  }
}

}  // namespace
}  // namespace orvane
