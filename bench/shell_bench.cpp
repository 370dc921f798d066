// The animation tick when nothing moves: it runs a thousand times a second while anything moves.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "shell/headless_host.h"
#include "scenes/install_scenes.h"
#include "shell/game_shell.h"
#include "platform/clock.h"
#include "platform/game_files.h"

namespace {

using namespace orvane;

void idleTick(benchmark::State& bench, GameState state) {
  const GameFiles files(std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path());
  VirtualClock clock;
  HeadlessHost host;
  GameShell window(files, clock, host);
  window.setScenes(makeScenes(window.game()));
  if (!window.create()) {
    bench.SkipWithError("the display could not be created");
    return;
  }
  window.setState(state);
  // Mid-map, the cursor away from every edge, no blink due: nothing to draw.
  window.game().battleMap.viewX = 100;
  window.game().battleMap.viewY = 300;
  window.game().cursorX = 300;
  window.game().cursorY = 300;
  window.game().battleMap.blinkTime = clock.nowMs();
  // The logo presents its frame while the shell is created; only the ticks' frames count.
  const auto shownBefore = host.framesShown();
  for (auto _ : bench) window.tick();
  if (host.framesShown() != shownBefore) bench.SkipWithError("an idle tick presented a frame");
}

void BM_IdleTickTitle(benchmark::State& bench) { idleTick(bench, GameState::Title); }
void BM_IdleTickBattle(benchmark::State& bench) { idleTick(bench, GameState::Battle); }

BENCHMARK(BM_IdleTickTitle);
BENCHMARK(BM_IdleTickBattle);

}  // namespace
