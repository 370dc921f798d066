// What reading costs the game's millisecond: marking a shown line is a bit set in memory (the
// file is written from the loop, never here), and the auto-advance check on each tick.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "reading/auto_advance.h"
#include "reading/read_mark_store.h"

namespace {

using namespace orvane;

constexpr std::int32_t kScriptLines = 10'000;

// A line never read each time (the marks grow as they do over a long script).
void BM_MarkNewLine(benchmark::State& bench) {
  ReadMarkStore store;  // no file: exactly what the tick does, without the loop's write
  std::int32_t line = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(store.mark("SIN\\main.sin", 0x1234, line));
    line = (line + 1) % ReadMarks::kMaxLine;
  }
}

// A line read before: the check and no change.
void BM_MarkReadLine(benchmark::State& bench) {
  ReadMarkStore store;
  for (std::int32_t line = 0; line < kScriptLines; ++line)
    store.mark("SIN\\main.sin", 0x1234, line);
  std::int32_t line = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(store.mark("SIN\\main.sin", 0x1234, line));
    line = (line + 7) % kScriptLines;
  }
}

// Auto-advance's question on every tick while a line waits.
void BM_AutoAdvanceTick(benchmark::State& bench) {
  AutoAdvance timer;
  timer.setOn(true, 0);
  timer.lineShown(0, 40);
  std::uint32_t now = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(timer.msUntilAdvance(now));
    now = (now + 1) % 2000;
  }
}

BENCHMARK(BM_MarkNewLine);
BENCHMARK(BM_MarkReadLine);
BENCHMARK(BM_AutoAdvanceTick);

}  // namespace
