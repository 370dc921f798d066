#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/display.h"

namespace orvane {
namespace {

// The yardstick: one plain copy of an 800x600 32-bit frame.
void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<unsigned char> from(800 * 600 * 4, 1), to(800 * 600 * 4);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame);

// A scene picture copied whole onto the frame, then presented.
void BM_FullFrameCopyAndPresent(benchmark::State& state) {
  Display display;
  display.create();
  display.createSurface(0, 800, 600, keyBlue);
  display.fillSurface(0, 0x204060);
  for (auto _ : state) {
    display.copyToFrame(0, 0, Rect{0, 0, 800, 600}, 0);
    display.present();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullFrameCopyAndPresent);

// The two halves of the above on their own.
void BM_FullFrameCopyOnly(benchmark::State& state) {
  Display display;
  display.create();
  display.createSurface(0, 800, 600, keyBlue);
  for (auto _ : state) {
    display.copyToFrame(0, 0, Rect{0, 0, 800, 600}, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullFrameCopyOnly);

void BM_PresentOnly(benchmark::State& state) {
  Display display;
  display.create();
  for (auto _ : state) {
    display.present();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PresentOnly);

// The visible part of the battle canvas, skipping the key colour (a quarter of it blue).
void BM_KeyedCopy570x600(benchmark::State& state) {
  Display display;
  display.create();
  display.createSurface(4, 800, 1200, keyBlue);
  display.fillSurface(4, 0x204060);
  for (int y = 0; y < 1200; y += 40) display.fillRect(4, Rect{0, y, 800, y + 10}, 0x0000FF);
  display.createSurface(0, 800, 600, keyBlue);
  for (auto _ : state) {
    display.copyKeyed(slot::kScene, 0, 0, Rect{0, 300, 570, 900}, slot::kMapCanvas);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_KeyedCopy570x600);

// One line of 20 two-byte characters, the font open and its glyphs seen before.
void BM_DrawTwentyCharacterLine(benchmark::State& state) {
  Display display;
  display.create();
  std::string line;
  const char* characters = "\xB4\xD3\xCD\xB7\xBF\xAA\xCA\xBC\xBC\xCC\xD0\xF8\xD3\xCE\xCF\xB7";
  while (line.size() < 40) line += characters;
  line.resize(40);
  const Rect box{100, 430, 700, 535};
  display.drawText(box, line, 26, rgb(10, 10, 10), true, 0);
  for (auto _ : state) {
    display.drawText(box, line, 26, rgb(10, 10, 10), true, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTwentyCharacterLine);

}  // namespace
}  // namespace orvane
