// A megabyte story script as a long campaign has it (39k lines, 11.7k labels): loading and
// indexing it, and stepping through a jump loop inside it. Goals: load at most 4 ms, at least
// 20 M lines a second.
#include <benchmark/benchmark.h>

#include <string>

#include "data/fleet.h"
#include "script/script.h"
#include "script/variable_table.h"

namespace orvane {
namespace {

// Text lines in GBK, labels, jumps and assignments in the proportions of a long campaign; a
// loop of a label, four assignments and a jump back sits in the middle.
const std::string& bigScript() {
  static const std::string image = [] {
    std::string s = "#\n";
    const std::string gbkText = "\xC5\xDA\xBB\xF7\xB6\xD3\xD5\xFD\xD4\xDA\xBD\xD3\xBD\xFC";  // 14 bytes
    for (int block = 0; s.size() < 1'000'000; ++block) {
      s += "#LABEL scene_" + std::to_string(block) + "_start\n";
      s += "#$" + std::to_string(20 + block % 40) + "=$" + std::to_string(20 + block % 40) + "+1\n";
      s += gbkText + "\xA3\xAC" + gbkText + "\r\n";
      s += gbkText + " " + std::to_string(block) + "\n";
      s += "#IF $17>3 scene_" + std::to_string(block) + "_start scene_" + std::to_string(block + 1) + "_start\n";
      s += "#LABEL scene_" + std::to_string(block) + "_middle\n";
      s += gbkText + gbkText + gbkText + "\n";
      s += "#LABEL scene_" + std::to_string(block) + "_end\n";
      s += "#JMP scene_" + std::to_string(block + 1) + "_start\n";
      s += "e\n";
      if (block == 1500) {
        s += "#LABEL the_loop\n#$17=$17+1\n#$18=$18+2\n#$19=$17\n#$20=$20+1\n#JMP the_loop\n";
      }
    }
    return s;
  }();
  return image;
}

void BM_LoadBigScript(benchmark::State& state) {
  const std::string& image = bigScript();
  for (auto _ : state) {
    Script script;
    script.loadImage(image, "BIG.SIN");
    benchmark::DoNotOptimize(script.lineCount());
  }
  Script script;
  script.loadImage(image, "BIG.SIN");
  state.counters["bytes"] = static_cast<double>(image.size());
  state.counters["lines"] = script.lineCount();
  state.counters["labels"] = static_cast<double>(script.labels().size());
}
BENCHMARK(BM_LoadBigScript)->Unit(benchmark::kMillisecond);

void BM_StepLoopInBigScript(benchmark::State& state) {
  Fleet fleet;
  VariableTable variables{};
  fillVariableTable(variables, fleet);
  Script script;
  script.setVariableTable(&variables);
  script.loadImage(bigScript(), "BIG.SIN");
  const std::int32_t loop = script.labelLine("the_loop");
  ScriptOutputs outputs;
  std::int32_t count = 0;
  for (auto _ : state) {
    script.setPosition(loop);
    benchmark::DoNotOptimize(script.step(outputs, count));
  }
  // Each step runs the loop until the line limit ends it.
  state.counters["lines/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * Script::kMaxLinesPerStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StepLoopInBigScript)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
