// Inputs the fuzzer found (fuzz/script_fuzzer.cpp), kept as they were found.
#include <gtest/gtest.h>

#include <string>

#include "data/fleet.h"
#include "script/script.h"
#include "script/variable_table.h"

namespace orvane {
namespace {

// Time-out: an assignment, a line of one byte (passed over), a label and a jump back, with
// bytes of GBK text around them. No line shows anything, so a step runs the loop until the
// step's line limit, which takes the fuzzing build's instrumented code seconds (the harness's
// time-out); an ordinary build passes the million lines in a few tens of milliseconds
// (bench: BM_StepThroughEndlessLoop). What must hold: the step ends, the script says so once,
// and the step after it ends the same way instead of running on.
TEST(ScriptFuzzFindings, AssignmentLoopOverOneByteLinesEndsEachStep) {
  const std::string found =
      "#\n"
      "#\xbd\xb1\xbd\xf0\xb0\xc9\xa1\xa3\n"
      "#LABEL done\n"
      "#$17=1\n"
      "e\n"
      "#LABEL shark\xf6\xdc\xdb\xcc\xcc\xc2\xdb\xd2" "3+2\xc4\xc4\xcd\xbe\xc3\xc1\xa6\xb8\xf7\xcc\xe1\xb8\xdf\xc1\xcb" "20\xa1\xa3\n"
      "#JMP done\n"
      "#LABEL no$17 \xbc\xc7\xd1\xbe\xad\xc7\xbf\xbb\xaf\xb9\xfd\xa3\xa9\n"
      "#";
  Fleet fleet;
  VariableTable variables{};
  fillVariableTable(variables, fleet);
  Script script;
  script.setVariableTable(&variables);
  script.loadImage(found, "FUZZ.SIN");

  ScriptOutputs outputs;
  std::int32_t count = 0;
  // The second line is a command the game does not know: passed over by a step of its own.
  EXPECT_EQ(script.step(outputs, count), ScriptCode::Ignored);
  for (int round = 0; round < 2; ++round) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(script.step(outputs, count), ScriptCode::End) << round;
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("FUZZ.SIN line "), std::string::npos) << messages;
    EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one message: " << messages;
  }
  EXPECT_EQ(fleet.storyVars[2], 1);  // $17: the loop did run
}

}  // namespace
}  // namespace orvane
