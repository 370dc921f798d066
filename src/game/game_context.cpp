#include "game/game_context.h"

#include <span>

#include "data/text_tables.h"

namespace orvane {

GameContext::GameContext(const GameFiles& gameFiles, Clock& gameClock, SceneHost& host,
                         AudioDevice& audio)
    : files(gameFiles), clock(gameClock), shell(host), musicPlayer(audio, gameFiles) {
  fleet.newCampaign();
  display.setGameFiles(&files);
}

void GameContext::linkDisplay() {
  messagePanel.display = &display;
  statusPanel.display = &display;
  choiceMenu.display = &display;
  titleMenu.display = &display;
  slotMenu.display = &display;
  for (ListMenu& menu : battleMenus) menu.display = &display;

  fillMenu(titleMenu, 140, 30, 300, 325, titleMenuItems);
  fillMenu(slotMenu, 140, 30, 300, 325, slotMenuItems);
  // The two confirmation menus are built from the same table.
  const std::span<const std::string_view> battleTables[6] = {
      commandMenuItems, weaponMenuItems, confirmMenuItems,
      cannonMenuItems,  confirmMenuItems, endTurnMenuItems};
  for (std::size_t i = 0; i < battleMenus.size(); ++i) {
    fillMenu(battleMenus[i], 140, 28, 100, 60, battleTables[i]);
  }
  battleMap.canvas = &mapCanvas;
  battleMap.clock = &clock;
}

void GameContext::switchState(GameState state, GameEvent event) {
  shell.setState(state);
  shell.dispatch(cursorX, cursorY, event);
}

}  // namespace orvane
