#include "scenes/script_scene.h"

#include <algorithm>
#include <cstdio>

#include "app/main_window.h"
#include "platform/gbk.h"
#include "scenes/scene_paths.h"

namespace orvane {

bool mayStepAgain(MainWindow& window, SceneRun& run, const Script& script) {
  if (++run.steps <= kMaxStepsPerEvent) return true;
  window.ctrlHeld = false;
  std::fprintf(stderr, "orvane: %s line %d: the script runs on without anything to show\n",
               gbkToUtf8(script.fileName()).c_str(), static_cast<int>(script.position()) + 1);
  return false;
}

namespace {

// Scene switches under way in the current handler call. Only handlers touch it, and they all
// run under the window's mutex.
int nesting = 0;

}  // namespace

bool scenesNestedTooDeeply() {
  if (nesting < kMaxSceneNesting) return false;
  std::fprintf(stderr, "orvane: the scripts switched scenes %d times without waiting for the "
               "player; the game waits for the next event\n", nesting);
  return true;
}

bool switchScene(MainWindow& window, GameState state, GameEvent event) {
  if (scenesNestedTooDeeply()) return false;
  ++nesting;
  window.setState(state);
  window.dispatch(window.cursorX, window.cursorY, event);
  --nesting;
  return true;
}

void startScriptScene(MainWindow& window) {
  window.display.clearFrame();
  window.activeMenu = &window.choiceMenu;
  emptyChoiceMenu(window.choiceMenu);
}

void emptyChoiceMenu(ListMenu& menu) {
  for (auto& item : menu.items) item.clear();
  menu.count = 0;
  menu.highlight = 0;
}

bool playMedia(MainWindow& window, const Script& script, ScriptCode code, SceneRun& run) {
  Display& display = window.display;
  switch (code) {
    case ScriptCode::Sound:
      // Returns when the sound has played: the game stands still meanwhile.
      window.musicPlayer.playSound(musicPath(run.outputs[0]));
      return true;
    case ScriptCode::Music:
      window.musicPlayer.playMusic(musicPath(run.outputs[0]));
      return true;
    case ScriptCode::Picture:
      display.loadBitmap(0, picturePath(run.outputs[0]));
      display.clearFrame();
      run.pictureChanged = true;
      return true;
    case ScriptCode::Layer:
      display.loadBitmap(1, picturePath(run.outputs[0]));
      display.blitKeyed(script.layerX(), script.layerY(), wholePicture(display, 1), 0, 1);
      run.pictureChanged = true;
      return true;
    default:
      return false;
  }
}

namespace {

// The message panel, then the menu in use over it.
void redrawPanels(MainWindow& window) {
  window.messagePanel.redraw();
  if (window.activeMenu) window.activeMenu->redraw();
}

}  // namespace

void showScene(MainWindow& window, const SceneRun& run) {
  if (run.pictureChanged) {
    window.display.blitToFrame(0, 0, wholePicture(window.display, 0), 0);
  }
  redrawPanels(window);
  window.paintFrame();
}

namespace {

void offerChoices(MainWindow& window, const SceneRun& run) {
  window.messagePanel.setText(run.outputs[0]);
  ListMenu& menu = window.choiceMenu;
  menu.setup(0, 140, 28, 100, 60, run.outputs[1]);
  const auto last = std::min<std::int32_t>(run.outputCount, kScriptOutputCount);
  for (std::int32_t i = 2; i < last; ++i) menu.addItem(run.outputs[i]);
  // The backlog lists the items the menu took.
  std::vector<std::string> offered;
  for (int i = 0; i < menu.count; ++i) offered.push_back(menu.items[static_cast<std::size_t>(i)]);
  window.comfort.backlog().addChoices(run.outputs[0], std::move(offered));
  menu.buildBackground(menu.surfaceSlot, menu.width, menu.height);
  menu.highlight = 0;
  // Fast-forward ends at a choice: the player must pick one.
  window.ctrlHeld = false;
}

}  // namespace

bool showForPlayer(MainWindow& window, ScriptCode code, const SceneRun& run) {
  switch (code) {
    case ScriptCode::Text:
      window.messagePanel.setText(run.outputs[0]);
      window.comfort.backlog().addText(run.outputs[0]);
      break;
    case ScriptCode::Speech:
      window.messagePanel.setText(run.outputs[0] + ":" + run.outputs[1]);
      window.comfort.backlog().addSpeech(run.outputs[0], run.outputs[1]);
      break;
    case ScriptCode::Select:
      offerChoices(window, run);
      break;
    default:
      return false;
  }
  showScene(window, run);
  return true;
}

void hidePanels(MainWindow& window) {
  window.display.blitToFrame(0, 0, wholePicture(window.display, 0), 0);
  window.panelsHidden = true;
  window.paintFrame();
}

bool clickMovesScript(MainWindow& window, Script& script, SceneRun& run) {
  if (window.panelsHidden) {
    redrawPanels(window);
    window.panelsHidden = false;
    window.paintFrame();
    return false;
  }
  ListMenu* menu = window.activeMenu;
  if (!menu || menu->count == 0) return true;
  // A choice is pending: the click takes the item under the mouse, if any.
  if (menu->highlight == 0 || window.ctrlHeld) return false;
  script.jumpToChoice(menu->highlight);
  window.comfort.backlog().choiceTaken(menu->highlight);
  emptyChoiceMenu(*menu);
  // The picture is copied over the frame again, so the menu disappears.
  run.pictureChanged = true;
  return true;
}

}  // namespace orvane
