#pragma once
// The game on virtual time, opened on a battle from a map of the test's own: the shell with
// every scene, a recording audio device, and replays to drive it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "../../support/recording_audio.h"
#include "battle_data.h"
#include "platform/clock.h"
#include "platform/game_files.h"
#include "scenes/install_scenes.h"
#include "shell/game_loop.h"
#include "shell/game_shell.h"
#include "shell/headless_host.h"
#include "shell/replay_runner.h"
#include "shell/replay_script.h"

namespace orvane::testing {

class BattleShell : public ::testing::Test, public BattleData {
 protected:
  BattleShell() {
    std::filesystem::create_directories(dataDir() / "MUSIC");
    write(dataDir() / "MUSIC" / "fight.mid", "MThd");
    write(dataDir() / "MUSIC" / "bakuha1.wav", "RIFF");
  }
  ~BattleShell() override {
    if (shell) shell->shutdown();
  }

  // The campaign opens the battle on `map`; `configure` may set up the shell before it starts.
  void start(std::string_view map, const std::function<void(GameShell&)>& configure = {}) {
    writeMap(1, map);
    files = std::make_unique<GameFiles>(dataDir(), saveDir());
    shell = std::make_unique<GameShell>(*files, clock, host, &audio);
    if (configure) configure(*shell);
    shell->setScenes(makeScenes(shell->game()));
    ASSERT_TRUE(shell->create());
    play(startCampaign());
    ASSERT_TRUE(shell->inState(GameState::Battle));
  }

  void play(const std::string& replay) {
    ReplayParseResult parsed = parseReplay(replay, "test replay");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ReplayRunner runner(*shell, host, std::move(parsed.commands), "test replay");
    while (auto wait = runner.runUntilWait()) advanceVirtualTime(*shell, clock, *wait);
  }

  std::unique_ptr<GameFiles> files;
  VirtualClock clock;
  HeadlessHost host;
  RecordingAudio audio;
  std::unique_ptr<GameShell> shell;
};

}  // namespace orvane::testing
