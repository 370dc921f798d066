// A script step that never reaches the scene runs to its line limit before it ends the script:
// what that limit costs in an ordinary build (the fuzzer's time-out input, see
// tests/script/fuzz_findings_test.cpp).
#include <benchmark/benchmark.h>

#include "data/fleet.h"
#include "script/script.h"
#include "script/variable_table.h"

namespace orvane {
namespace {

void BM_StepThroughEndlessLoop(benchmark::State& state) {
  Fleet fleet;
  VariableTable variables{};
  fillVariableTable(variables, fleet);
  Script script;
  script.setVariableTable(&variables);
  script.loadImage("#\n#LABEL done\n#$17=$17+1\ne\n#JMP done\n", "LOOP.SIN");
  ScriptOutputs outputs;
  std::int32_t count = 0;
  for (auto _ : state) {
    script.setPosition(0);
    benchmark::DoNotOptimize(script.step(outputs, count));
  }
}
BENCHMARK(BM_StepThroughEndlessLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
