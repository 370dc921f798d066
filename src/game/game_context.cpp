/*
 * Starts the shared context on a new campaign; linkDisplay then gives the panels and the choice
 * menu the address of this object's own display.
 */
#include "game/game_context.h"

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
  battleMap.clock = &clock;
}

}  // namespace orvane
