#pragma once
// The game on virtual time, opened on a battle from a map of the test's own: the shell with
// every scene, a recording audio device, and replays to drive it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "../../support/shell_fixture.h"
#include "battle_data.h"

namespace orvane::testing {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The flagship with an enemy two cells below it, within its torpedo's reach.
inline constexpr std::string_view kEnemyBelowTheFlagship =
    "ME=5,5\nENM=2,Foe,1000,10,3,5,4,1,20,30,40,5,70,5,7\n";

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
  // On kEnemyBelowTheFlagship: the flagship's torpedo aimed at the enemy, which opens the
  // attack scene.
  static std::string toTheTorpedoAttack() {
    return acknowledge() + clickCell(5, 5) + acknowledge() + clickCell(5, 5) + clickItem(1) +
           clickItem(1) + acknowledge() + clickCell(5, 7) + clickItem(1);
  }
  // `shot` and `screen` through the replay, read back.
  std::pair<SurfacePtr, SurfacePtr> shotAndScreen() {
    const std::string shot = (root / "shot.png").string();
    const std::string screen = (root / "screen.png").string();
    play("shot " + shot + "\nscreen " + screen + "\n");
    return {SurfacePtr(IMG_Load(shot.c_str()), &SDL_FreeSurface),
            SurfacePtr(IMG_Load(screen.c_str()), &SDL_FreeSurface)};
  }
  HeadlessHost& host() { return rig_->host; }
  RecordingAudio& audio() { return rig_->audio; }

  std::unique_ptr<ShellRig<>> rig_;  // made by start
  GameShell* shell = nullptr;
};

}  // namespace orvane::testing
