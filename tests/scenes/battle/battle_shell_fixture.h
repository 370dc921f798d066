#pragma once
// The game on virtual time, opened on a battle from a map of the test's own: the shell with
// every scene, a recording audio device, and replays to drive it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "../../support/shell_fixture.h"
#include "battle_data.h"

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
    rig_ = std::make_unique<ShellRig<>>(
        ShellSetup{.dataDir = dataDir(), .saveDir = saveDir(), .scenes = SceneSet::All});
    shell = &rig_->shell;
    if (configure) configure(*shell);
    ASSERT_TRUE(shell->create());
    play(startCampaign());
    ASSERT_TRUE(shell->inState(GameState::Battle));
  }

  void play(const std::string& replay) { rig_->play(replay); }
  HeadlessHost& host() { return rig_->host; }
  RecordingAudio& audio() { return rig_->audio; }

  std::unique_ptr<ShellRig<>> rig_;  // made by start
  GameShell* shell = nullptr;
};

}  // namespace orvane::testing
