#include "scenes/logo_scene.h"

#include "app/main_window.h"
#include "scenes/scene_paths.h"

namespace orvane {

void LogoScene::handle(MainWindow& window, int, int, GameEvent event) {
  if (event == GameEvent::Enter) {
    showLogo(window);
  } else {
    loadGame(window);
  }
}

void LogoScene::showLogo(MainWindow& window) {
  Display& display = window.display;
  display.loadBitmap(0, "BMP\\LOGO.BMP");
  display.clearFrame();
  display.blitToFrame(0, 0, wholePicture(display, 0), 0);
  window.paintFrame();
  window.setTimer(kTimerId, kLogoMs);
}

void LogoScene::loadGame(MainWindow& window) {
  // The timer goes first, so a click before the second is up loads only once.
  window.killTimer(kTimerId);
  window.display.createSurface(4, 800, 1200, keyBlue);  // the battle map canvas
  fillVariableTable(window.variableTable, window.fleet);

  const GameFiles& files = window.files();
  window.scripts[0].load(files, "SIN\\main.sin");
  window.scripts[0].setVariableTable(&window.variableTable);
  window.scripts[1].load(files, "SIN\\rep.sin");
  window.scripts[1].setVariableTable(&window.variableTable);
  window.scripts[2].load(files, "SIN\\kaiwa.sin");
  window.scripts[2].setVariableTable(&window.variableTable);

  MessagePanel& message = window.messagePanel;
  message.buildBackground(message.surfaceSlot, message.width, message.height);
  StatusPanel& status = window.statusPanel;
  status.buildBackground(status.surfaceSlot, status.width, status.height);

  window.display.loadBitmap(6, "BMP\\UNIT.BMP");
  // Last but one: everything the animation reads exists by now.
  window.startAnimation();
  window.setState(GameState::Title);
  window.dispatch(window.cursorX, window.cursorY, GameEvent::Enter);
}

}  // namespace orvane
