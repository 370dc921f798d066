#pragma once

#include "audio/audio_device.h"
#include "audio/music_player.h"
#include "battle/battle_map.h"
#include "comfort/backlog.h"
#include "data/fleet.h"
#include "game/game_types.h"
#include "game/scene_host.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/game_files.h"
#include "reading/auto_advance.h"
#include "reading/read_mark_store.h"
#include "script/script.h"
#include "script/variable_table.h"
#include "ui/list_menu.h"
#include "ui/message_panel.h"
#include "ui/status_panel.h"

namespace orvane {

// What the game's states share, built once for the whole run and handed to every scene:
// the display and its panels, the four scripts, the fleet, the battle map, the music, and
// the player's input state. What only one scene uses (its menus, the map canvas, the gauge)
// lives in that scene.
class GameContext {
 public:
  GameContext(const GameFiles& files, Clock& clock, SceneHost& shell, AudioDevice& audio);
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // The panels and the choice menu drawn on the display, the battle map on the game's clock.
  // Called once the display exists.
  void linkDisplay();

  const GameFiles& files;
  Clock& clock;
  SceneHost& shell;

  Display display;
  MessagePanel messagePanel;
  StatusPanel statusPanel;
  // The menu over the panels, which takes hover highlighting and clicks, or none. Scenes set
  // it to a menu of their own; the battle clears the one a script scene left.
  ListMenu* activeMenu = nullptr;
  ListMenu choiceMenu;  // a script's choices: the story's and the interludes' panel alike

  Script storyScript;         // SIN\main.sin
  Script repairScript;        // SIN\rep.sin
  Script conversationScript;  // SIN\kaiwa.sin
  Script rollScript;          // the roll the story names last
  VariableTable variableTable{};  // filled while the logo loads; shared by all four scripts

  Fleet fleet;
  BattleMap battleMap;
  MusicPlayer musicPlayer;

  // The player's input as the shell saw it.
  int cursorX = 0;  // last mouse position; only mouse moves change it
  int cursorY = 0;
  bool panelsHidden = false;  // the picture is shown without panels; hovering changes nothing
  bool ctrlHeld = false;
  bool quitRequested = false;

  int mapNumber = 0;  // the map the story's last "#FIGHT" named

  // Beside the rules, read by no rule and never saved: what the story and interlude scenes
  // showed.
  Backlog backlog;

  // Reading comforts, beside the rules and never saved with the game: the lines the player
  // has seen (kept across runs), Tab's skip through them, and auto-advance.
  ReadMarkStore readMarks;
  bool skipRead = false;           // Tab: fast-forward up to the first unread line or a choice
  bool ctrlSkipsReadOnly = false;  // Ctrl stops at unread lines too
  AutoAdvance autoAdvance;
  // A gentler gauge: the attack gauge's needle moves at this share of its speed, in percent
  // (100, 75 or 50), chosen by the player and never saved; the damage rules are unchanged.
  int gaugeSpeedPercent = 100;
};

}  // namespace orvane
