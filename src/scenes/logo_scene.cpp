/*
 * Paints the logo and starts a timer on Enter; the next event of another kind loads the shared
 * surfaces, scripts and panels and then asks for the title. Scripts loaded here are the ones the
 * story and the interludes later play through the same GameContext.
 */
#include "scenes/logo_scene.h"

#include "game/game_context.h"
#include "graphics/display_slots.h"
#include "scenes/scene_paths.h"
#include "scenes/script_scene.h"

namespace orvane {

void LogoScene::handle(int, int, GameEvent event) {
  GameContext& game = game_;
  if (event == GameEvent::Enter) {
    showLogo(game);
  } else {
    loadGame(game);
  }
}

void LogoScene::tick(std::uint32_t) { fastForwardTick(*this, game_); }

// Without Ctrl held no wake is needed, since the timer ends the logo.
int LogoScene::nextWake(std::uint32_t) const { return fastForwardWake(game_); }

void LogoScene::showLogo(GameContext& game) {
  Display& display = game.display;
  display.loadBitmap(slot::kScene, bmpPath("LOGO.BMP"));
  display.clearFrame();
  display.blitToFrame(0, 0, wholePicture(display, slot::kScene), slot::kScene);
  game.shell.paintFrame();
  // Started after the frame is painted, so loading the picture does not eat into the logo's
  // second.
  game.shell.setTimer(kTimerId, kLogoMs);
}

void LogoScene::loadGame(GameContext& game) {
  // The timer goes first, so a click before the second is up loads only once.
  game.shell.killTimer(kTimerId);
  game.display.createSurface(slot::kMapCanvas, 800, 1200, keyBlue);
  // Filled before any script is given its address; all three scripts share this one table.
  fillVariableTable(game.variableTable, game.fleet);

  const GameFiles& files = game.files;
  game.storyScript.load(files, sinPath("main.sin"));
  game.storyScript.setVariableTable(&game.variableTable);
  game.repairScript.load(files, sinPath("rep.sin"));
  game.repairScript.setVariableTable(&game.variableTable);
  game.conversationScript.load(files, sinPath("kaiwa.sin"));
  game.conversationScript.setVariableTable(&game.variableTable);

  MessagePanel& message = game.messagePanel;
  message.buildBackground(message.surfaceSlot, message.width, message.height);
  StatusPanel& status = game.statusPanel;
  status.buildBackground(status.surfaceSlot, status.width, status.height);

  game.display.loadBitmap(slot::kUnitSprites, bmpPath("UNIT.BMP"));
  // Last but one: everything the animation reads exists by now.
  game.shell.startAnimation();
  // Requested last, so the title starts with everything above already loaded.
  game.shell.requestSwitch(GameState::Title, GameEvent::Enter);
}

}  // namespace orvane
