#include "scenes/interlude_scene.h"

#include "app/main_window.h"
#include "data/save_slots.h"
#include "scenes/script_scene.h"
#include "script/script_text.h"

namespace orvane {

void InterludeScene::handle(MainWindow& window, int, int, GameEvent event) {
  Script& script = window.scripts[scriptIndex_];
  SceneRun sceneRun;
  switch (event) {
    case GameEvent::Enter:
      startScriptScene(window);
      // The same interlude plays between any two battles, from its line 1.
      script.setPosition(1);
      run(window, sceneRun);
      break;
    case GameEvent::Resume:
      startScriptScene(window);
      run(window, sceneRun);
      break;
    case GameEvent::Click:
      if (clickMovesScript(window, script, sceneRun)) run(window, sceneRun);
      break;
    case GameEvent::RightClick:
      hidePanels(window);
      break;
    default:
      break;
  }
}

void InterludeScene::run(MainWindow& window, SceneRun& sceneRun) {
  Script& script = window.scripts[scriptIndex_];
  while (mayStepAgain(window, sceneRun, script)) {
    const ScriptCode code = script.step(sceneRun.outputs, sceneRun.outputCount);
    if (playMedia(window, script, code, sceneRun)) continue;
    if (showForPlayer(window, code, sceneRun)) return;
    switch (code) {
      case ScriptCode::Save:
        // A save that cannot be written is silent; the script goes straight on.
        saveToSlot(window.fleet, window.files(), numberValue(sceneRun.outputs[0]),
                   window.scripts[0].position());
        break;
      case ScriptCode::End:
        // The music of the interlude plays on into the next scene.
        if (!switchScene(window, nextState_, nextEvent_)) showScene(window, sceneRun);
        return;
      default:  // Fight, Repair, Roll, Ignored, Wait, Speed: passed over between battles
        break;
    }
  }
  showScene(window, sceneRun);
}

}  // namespace orvane
