#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "audio/audio_device.h"
#include "audio/music_player.h"
#include "battle/battle_map.h"
#include "battle/display_map_canvas.h"
#include "comfort/backlog.h"
#include "comfort/battle_readout.h"
#include "data/fleet.h"
#include "game/game_types.h"
#include "game/scene_host.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/game_files.h"
#include "script/script.h"
#include "script/variable_table.h"
#include "ui/list_menu.h"
#include "ui/message_panel.h"
#include "ui/status_panel.h"

namespace orvane {

// What the game's states share, built once for the whole run and handed to every scene:
// the display and its panels and menus, the four scripts, the fleet, the battle map, the
// music, and the player's input state. What only one scene uses lives in that scene.
class GameContext {
 public:
  GameContext(const GameFiles& files, Clock& clock, SceneHost& shell, AudioDevice& audio);
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // The panels, menus and battle map drawn on the display, and the fixed menus filled.
  // Called once the display exists.
  void linkDisplay();

  // setState, then the event at the last mouse position, nested in the caller.
  void switchState(GameState state, GameEvent event);
  // The same event to the current state.
  void dispatch(GameEvent event) { shell.dispatch(cursorX, cursorY, event); }

  const GameFiles& files;
  Clock& clock;
  SceneHost& shell;

  Display display;
  DisplayMapCanvas mapCanvas{display};  // the battle map drawn on the display
  MessagePanel messagePanel;
  StatusPanel statusPanel;
  ListMenu* activeMenu = nullptr;  // the menu that takes hover highlighting, or none
  ListMenu choiceMenu;             // a script's choices
  ListMenu titleMenu;
  ListMenu slotMenu;
  // Command, weapon, confirm, flagship cannon, second confirm, end of turn.
  std::array<ListMenu, 6> battleMenus;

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
  // showed (the backlog), and the last attack's damage for the battle read-out.
  Backlog backlog;
  std::optional<AttackReport> attackReadout;
  // Scene switches under way in the current handler call (see scenes/script_scene.h).
  int sceneNesting = 0;
};

}  // namespace orvane
