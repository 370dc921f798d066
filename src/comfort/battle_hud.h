#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/colour.h"

namespace orvane {

class OverlayCanvas;

// What a battle asks of the player, as the battle HUD shows it. Names are GBK, as the game's.
struct BattleHud {
  int turn = 1;
  int turnLimit = 0;        // the last turn the battle allows, 0 for none
  std::string sinkName;     // the enemy whose loss wins the battle; empty: every enemy
  int holdTurns = 0;        // won by holding out this many turns (0: not so)
  std::string protectName;  // an escort whose loss loses the battle; empty: none
  std::vector<Rect> marks;  // the cells of the ships that matter, where the view shows them
};

// An enemy's attack opened: who attacks whom (GBK), and when on the game's clock.
struct EnemyAttackCue {
  std::string attacker;
  std::string target;
  std::uint32_t openedMs = 0;
};

// A figure line beside a menu item (UTF-8) and the item's row on the frame.
struct MenuFigures {
  Rect row;
  std::string words;
};

// The HUD's two lines (UTF-8): "第 3 / 10 回合" and "目标：击沉「…」，保护「…」".
std::string hudTurnWords(const BattleHud& hud);
std::string hudObjectiveWords(const BattleHud& hud);
// "敌方攻击：A → B".
std::string enemyAttackWords(const EnemyAttackCue& cue);
// A weapon's figures as the menu shows them beside its item: "攻击120 射程3 弹药20/20".
std::string weaponFigureWords(std::int32_t attack, std::int32_t range, std::int32_t ammo,
                              std::int32_t maxAmmo);

// The HUD at the map view's top left, and a frame around each cell that matters. Its lines
// are made again only when what they say changes: a battle presented for a blink says the same,
// and its words need not be converted again for every present.
class BattleHudDrawing {
 public:
  void draw(OverlayCanvas& canvas, const BattleHud& hud);

 private:
  struct Said {
    int turn = 0;
    int turnLimit = 0;
    int holdTurns = 0;
    std::string sinkName;
    std::string protectName;
    bool operator==(const Said&) const = default;
  };
  std::optional<Said> said_;
  std::string turnGbk_;
  std::string objectiveGbk_;
  int width_ = 0;
};

// The cue across the attack scene's top.
void drawEnemyAttackCue(OverlayCanvas& canvas, const EnemyAttackCue& cue);
// Each item's figures right of the menu.
void drawMenuFigures(OverlayCanvas& canvas, const std::vector<MenuFigures>& figures);

}  // namespace orvane
