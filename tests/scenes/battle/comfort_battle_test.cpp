// The comforts in a battle: the read-out of an attack, the status panel's maximum, the attack
// scene shown before its sounds, and no overlay where a clock of the game runs.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <vector>

#include "../../support/recording_speaker.h"
#include "battle_shell_fixture.h"
#include "comfort/battle_readout.h"
#include "platform/gbk.h"
#include "scenes/battle/attack_scene.h"
#include "shell/game_shell.h"
#include "ui/status_panel.h"

namespace orvane::testing {
namespace {

class ComfortBattle : public BattleShell {
 protected:
  void start(bool readout) {
    BattleShell::start(kEnemyBelowTheFlagship, [readout](GameShell& configured) {
      configured.comfortOptions.battleReadout = readout;
    });
  }
  // Stops at 50 and 5: a hit of 40.
  std::string hit() { return "click 300 500\nwait 900\nclick 300 500\nwait 810\nclick 300 500\n"; }

  GameContext& game() { return shell->game(); }
  AttackScene& attackScene() {
    return dynamic_cast<AttackScene&>(*shell->scene(static_cast<int>(GameState::Attack)));
  }
  AttackGauge& attackGauge() { return attackScene().gauge(); }
};

std::uint32_t colourAt(const SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  Uint32 pixel = 0;
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&pixel, p, s->format->BytesPerPixel);
  SDL_GetRGB(pixel, s->format, &r, &g, &b);
  return (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
}

// The box around every pixel where two pictures differ; empty (right < left) when none.
Rect differences(const SDL_Surface* a, const SDL_Surface* b) {
  Rect box{800, 600, -1, -1};
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (colourAt(a, x, y) == colourAt(b, x, y)) continue;
      box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                 std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST_F(ComfortBattle, TheReadoutShowsInTheScreenPictureOnlyWithTheOptionOn) {
  for (const bool readout : {false, true}) {
    SCOPED_TRACE(readout ? "battle_readout on" : "battle_readout off");
    start(readout);
    // The flagship chosen: the status panel reads "now/maximum" in the screen picture alone.
    play(acknowledge() + clickCell(5, 5));
    const Unit* shownUnit = game().statusPanel.statusUnit;
    ASSERT_NE(shownUnit, nullptr);
    auto [mapShot, mapScreen] = shotAndScreen();
    ASSERT_TRUE(mapShot && mapScreen);
    const Rect onMap = differences(mapShot.get(), mapScreen.get());
    if (!readout) {
      EXPECT_LT(onMap.right, onMap.left) << "screen is the shot";
    } else {
      EXPECT_GT(onMap.right, onMap.left);
      // Right of the durability figure ("耐久力 500") on the panel's second line.
      std::string figure = statusLines(*shownUnit)[1];
      while (figure.back() == ' ') figure.pop_back();
      EXPECT_TRUE(inside(onMap, Rect{590 + static_cast<int>(figure.size()) * 13, 56, 800, 82}));
    }

    // The attack: its damage beside the target's picture, once it is resolved.
    play(acknowledge() + clickCell(5, 5) + clickItem(1) + clickItem(1) + acknowledge() +
         clickCell(5, 7) + clickItem(1));
    ASSERT_TRUE(shell->inState(GameState::Attack));
    auto [beforeShot, beforeScreen] = shotAndScreen();
    const Rect before = differences(beforeShot.get(), beforeScreen.get());
    EXPECT_LT(before.right, before.left) << "nothing to read out before the attack is resolved";
    play(hit());
    ASSERT_EQ(game().battleMap.units[4].durability, 1000 - 40);
    auto [shot, screen] = shotAndScreen();
    ASSERT_TRUE(shot && screen);
    const Rect changed = differences(shot.get(), screen.get());
    if (!readout) {
      EXPECT_LT(changed.right, changed.left) << "screen is the shot";
    } else {
      const std::optional<AttackReport> report = attackScene().attackReadout();
      ASSERT_TRUE(report);
      EXPECT_EQ(report->damage, 40);
      EXPECT_GT(changed.right, changed.left);
      EXPECT_TRUE(inside(changed, readoutBox(report->picture)));
    }
    shell->shutdown();
    rig_.reset();
    shell = nullptr;
  }
}

TEST_F(ComfortBattle, TheAttackSceneIsShownBeforeItsSoundsHoldTheGame) {
  start(false);
  // What the window shows while each sound plays.
  std::vector<std::pair<std::string, bool>> seen;
  audio().whilePlaying = [&](const std::string& sound) {
    const SDL_Surface* frame = host().lastFrame();
    const SDL_Surface* scene = game().display.surface(0);
    bool same = frame != nullptr && scene != nullptr;
    // The scene's picture above the message box: the frame shows the scene just composed.
    for (int y = 0; same && y < 400; y += 3) {
      for (int x = 0; x < 800; x += 3) {
        if (colourAt(frame, x, y) != colourAt(scene, x, y)) {
          same = false;
          break;
        }
      }
    }
    seen.emplace_back(sound, same);
  };
  play(toTheTorpedoAttack());
  play(hit());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"fight.mid", true},
                                                            {"bakuha1.wav", true}}));
}

TEST_F(ComfortBattle, NoOverlayOpensWhereAClockOfTheGameRuns) {
  start(false);
  play("key f1\n");
  EXPECT_TRUE(shell->comfort().helpOpen());  // the player's phase
  play("key f1\n" + toTheTorpedoAttack() + "key f1\nclick 300 500\nwait 300\nkey f1\nwheel 1\n");
  EXPECT_FALSE(shell->comfort().anyOpen());  // the attack scene, its gauge running
  EXPECT_EQ(attackGauge().stopCount, 1);
  play("click 300 500\nwait 810\nclick 300 500\n" + acknowledge());
  ASSERT_FALSE(game().battleMap.playerPhase);
  play("key f1\n");
  EXPECT_FALSE(shell->comfort().anyOpen());  // the enemy's phase
}

// The enemy next to the flagship fires as soon as the player ends the turn.
constexpr std::string_view kEnemyNextDoor = "ME=5,5\nENM=2,Foe,1000,10,3,5,4,1,20,30,40,5,70,5,6\n";

// The enemy's attack scene opens (the right click's end-of-turn menu, then its "yes").
std::string toTheEnemysAttack() {
  return acknowledge() + "rclick 300 300\n" + clickItem(1) + "wait 50\n";
}

TEST_F(ComfortBattle, TheDefenceGuardSwallowsClicksJustAfterTheEnemysAttackOpens) {
  struct Case {
    bool guard;
    int waitMs;      // after the scene has opened (and the 50 ms that led to it)
    int stopsAfter;  // the gauge's stops after one click
  };
  for (const Case c : {Case{true, 100, 0}, Case{true, 400, 1}, Case{false, 100, 1}}) {
    SCOPED_TRACE(std::string(c.guard ? "guard" : "no guard") + " at " + std::to_string(c.waitMs));
    BattleShell::start(kEnemyNextDoor, [&c](GameShell& configured) {
      configured.comfortOptions.defenceGuard = c.guard;
    });
    play(toTheEnemysAttack());
    ASSERT_TRUE(shell->inState(GameState::Attack));
    ASSERT_FALSE(game().battleMap.playerPhase);
    ASSERT_EQ(attackGauge().stopCount, 0);
    play("wait " + std::to_string(c.waitMs) + "\nclick 300 500\n");
    EXPECT_EQ(attackGauge().stopCount, c.stopsAfter);
    shell->shutdown();
    rig_.reset();
    shell = nullptr;
  }
}

TEST_F(ComfortBattle, TheHudAndTheEnemysCueAreDrawnOverTheFrameOnlyWithTheOptionOn) {
  for (const bool hud : {false, true}) {
    SCOPED_TRACE(hud ? "battle_hud on" : "battle_hud off");
    BattleShell::start(kEnemyNextDoor,
                       [hud](GameShell& configured) { configured.comfortOptions.battleHud = hud; });
    auto [battleShot, battleScreen] = shotAndScreen();
    ASSERT_TRUE(battleShot && battleScreen);
    const Rect onBattle = differences(battleShot.get(), battleScreen.get());
    play(toTheEnemysAttack());
    ASSERT_TRUE(shell->inState(GameState::Attack));
    auto [cueShot, cueScreen] = shotAndScreen();
    ASSERT_TRUE(cueShot && cueScreen);
    const Rect onCue = differences(cueShot.get(), cueScreen.get());
    if (!hud) {
      EXPECT_LT(onBattle.right, onBattle.left) << "screen is the shot";
      EXPECT_LT(onCue.right, onCue.left) << "screen is the shot";
    } else {
      // The HUD at the view's top left, the flagship's cell unmarked (no escort to keep).
      EXPECT_GT(onBattle.right, onBattle.left);
      EXPECT_TRUE(inside(onBattle, Rect{0, 0, 570, 80}))
          << onBattle.right << "," << onBattle.bottom;
      // The cue across the bottom, until the first click.
      EXPECT_GT(onCue.right, onCue.left);
      EXPECT_TRUE(inside(onCue, Rect{0, 530, 800, 590}));
      play("click 300 500\n");
      auto [gaugeShot, gaugeScreen] = shotAndScreen();
      const Rect afterClick = differences(gaugeShot.get(), gaugeScreen.get());
      EXPECT_LT(afterClick.right, afterClick.left) << "the cue is gone with the first click";
    }
    shell->shutdown();
    rig_.reset();
    shell = nullptr;
  }
}

TEST_F(ComfortBattle, SelfVoicingSaysTheReadoutThenTheQuoteWithOrWithoutTheReadoutBox) {
  for (const bool voicing : {true, false}) {
    SCOPED_TRACE(voicing ? "self_voicing on" : "self_voicing off");
    RecordingSpeaker speaker;
    BattleShell::start(kEnemyBelowTheFlagship, [&](GameShell& configured) {
      configured.setSpeaker(&speaker);
      configured.comfortOptions.selfVoicing = voicing;
    });
    play(toTheTorpedoAttack());
    ASSERT_TRUE(shell->inState(GameState::Attack));
    speaker.lines.clear();
    play(hit());
    ASSERT_EQ(game().battleMap.units[4].durability, 1000 - 40);
    if (!voicing) {
      EXPECT_TRUE(speaker.lines.empty());
      continue;
    }
    const std::string quote = gbkToUtf8(game().messagePanel.text);
    ASSERT_FALSE(quote.empty());
    EXPECT_EQ(speaker.lines, (std::vector<std::string>{"伤害 40", quote}));
  }
}

}  // namespace
}  // namespace orvane::testing
