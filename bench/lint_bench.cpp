// The lint on a story of about 1 MB (some 30000 lines of text, choices, conditions, macros and
// save points), and on a 1 MB loop of jumps that never ends. Both should take well under a
// second: `build/bench/lint_bench`.
#include <benchmark/benchmark.h>

#include <string>

#include "lint/diagnostics.h"
#include "lint/script_lint.h"
#include "platform/gbk.h"
#include "script/script.h"

namespace {

using namespace orvane;

std::string bigStory() {
  std::string text = "## 长篇\n@SHIP=旗舰Orvane号\n@FOE=红蝎舰队\n";
  for (int chapter = 0; text.size() < (1u << 20); ++chapter) {
    const std::string c = std::to_string(chapter);
    text += "#LABEL ch" + c + "\n#MUSIC story.mid\n#PICTURE space.bmp\n";
    for (int i = 0; i < 20; ++i) text += "'Koval 第" + c + "章，@SHIP@继续前进。@FOE@还在前方，分数@23@。\n";
    text += "#SEL 舰长，要怎么做?,2\n#S 迎战,a" + c + "\n#S 看看,b" + c + "\n#LABEL a" + c + "\n#$15=$15+1\n#JMP m" + c +
            "\n#LABEL b" + c + "\n#$16=$16*2\n## m" + c + "\n#IF $15>=3,r" + c + ",n" + c + "\n#LABEL r" + c +
            "\n#REPAIR\n@SHIP=旗舰Orvane号\n@FOE=红蝎舰队\n#LABEL n" + c + "\n#FIGHT 1\n";
  }
  return "#" + utf8ToGbk(text + "#END\n");
}

std::string bigLoop() {
  std::string text = "## 循环\n#LABEL top\n";
  while (text.size() < (1u << 20)) text += "#$15=$15+0\n## 什么也不显示\n";
  return "#" + utf8ToGbk(text + "#JMP top\n");
}

void lintImage(benchmark::State& bench, const std::string& image) {
  for (auto _ : bench) {
    Script script;
    script.loadImage(image, "big.sin");
    lint::FileReport report("big.sin");
    report.readAllowances(script.lines(), 1);
    lint::lintScript(script, {}, report);
    benchmark::DoNotOptimize(report.finish());
  }
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * image.size()));
}

void BM_LintMegabyteStory(benchmark::State& bench) { lintImage(bench, bigStory()); }
void BM_LintMegabyteEndlessLoop(benchmark::State& bench) { lintImage(bench, bigLoop()); }

BENCHMARK(BM_LintMegabyteStory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LintMegabyteEndlessLoop)->Unit(benchmark::kMillisecond);

}  // namespace
