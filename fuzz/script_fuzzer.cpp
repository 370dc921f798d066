// Script files: loading (plain or scrambled), the label index, and stepping the interpreter
// with its expressions, macros and text expansion, choosing a choice at each "#SEL".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/fleet.h"
#include "script/script.h"
#include "script/variable_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  Fleet fleet;
  VariableTable variables{};
  fillVariableTable(variables, fleet);
  Script script;
  script.setVariableTable(&variables);
  script.loadImage(std::string_view(reinterpret_cast<const char*>(data), size), "FUZZ.SIN");

  ScriptOutputs outputs;
  std::int32_t outputCount = 0;
  // A few steps: enough to reach every kind of line, few enough that a script looping
  // without end (which each step cuts off on its own) does not read as a hang.
  for (int steps = 0; steps < 16; ++steps) {
    ScriptCode code = script.step(outputs, outputCount);
    if (code == ScriptCode::End) break;
    if (code == ScriptCode::Select) script.jumpToChoice(1 + (steps % 3));
    script.layerX();
    script.layerY();
  }
  return 0;
}
