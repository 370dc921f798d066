#pragma once
// A small campaign for battle tests: a main script that fights one map and goes on with a
// text, and map files written by each test, in a data folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "scenes/battle/battle_texts.h"
#include "data/text_tables.h"
#include "platform/gbk.h"

namespace orvane::testing {

// The story line the battle returns to.
inline constexpr std::string_view kAfterBattle = "After battle";

class BattleData {
 public:
  BattleData() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::path(::testing::TempDir()) /
           ("orvane_battle_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
            info->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(dataDir() / "SIN");
    std::filesystem::create_directories(dataDir() / "MAP");
    std::filesystem::create_directories(saveDir());
    writeMainScript(1);
  }
  ~BattleData() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::filesystem::path dataDir() const { return root / "data"; }
  std::filesystem::path saveDir() const { return root / "save"; }

  void write(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The story fights map n first, then shows kAfterBattle.
  void writeMainScript(int map) {
    write(dataDir() / "SIN" / "main.sin",
          "#\n#FIGHT " + std::to_string(map) + "\n" + std::string(kAfterBattle) + "\n#END\n");
  }
  void writeMap(int n, std::string_view text) {
    write(dataDir() / "MAP" / ("MAP" + std::to_string(n) + ".DAT"), text);
  }

  std::filesystem::path root;
};

// Replay pieces. Units stand away from the view's edges, so the resting cursor never scrolls.
inline std::string clickCell(int column, int row) {
  return "click " + std::to_string(40 * column + 20) + " " + std::to_string(40 * row + 20) + "\n";
}
// Item n (1-based) of whichever battle menu is open.
inline std::string clickItem(int n) {
  return "click 150 " + std::to_string(60 + 28 * (n - 1) + 14) + "\n";
}
// A click on an empty part of the map: acknowledges a message.
inline std::string acknowledge() { return "click 300 500\n"; }
// Past the logo, then a new game from the title: the story opens the battle at once.
inline std::string startCampaign() { return "click 300 300\nclick 360 340\n"; }

inline std::string utf8(std::string_view gbk) { return gbkToUtf8(gbk); }
inline std::string quote(int speaker, int side, int situation) {
  return gbkToUtf8(battleQuotes[static_cast<std::size_t>(battleQuoteIndex(speaker, side, situation))]);
}

}  // namespace orvane::testing
