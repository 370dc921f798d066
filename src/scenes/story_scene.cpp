#include "scenes/story_scene.h"

#include "app/main_window.h"
#include "scenes/scene_paths.h"
#include "scenes/script_scene.h"
#include "script/script_text.h"

namespace orvane {

namespace {

// Leaves the story for another state, which starts afresh inside this call.
void enterState(MainWindow& window, GameState state) {
  window.setState(state);
  window.dispatch(window.cursorX, window.cursorY, GameEvent::Enter);
}

}  // namespace

void StoryScene::handle(MainWindow& window, int, int, GameEvent event) {
  SceneRun sceneRun;
  switch (event) {
    case GameEvent::Enter:
    case GameEvent::Resume:
      startScriptScene(window);
      run(window, sceneRun);
      break;
    case GameEvent::Click:
      if (clickMovesScript(window, window.scripts[0], sceneRun)) run(window, sceneRun);
      break;
    case GameEvent::RightClick:
      hidePanels(window);
      break;
    default:
      break;
  }
}

void StoryScene::run(MainWindow& window, SceneRun& sceneRun) {
  Script& script = window.scripts[0];
  while (mayStepAgain(sceneRun, script)) {
    const ScriptCode code = script.step(sceneRun.outputs, sceneRun.outputCount);
    if (playMedia(window, script, code, sceneRun)) continue;
    switch (code) {
      case ScriptCode::Text:
        setMessageText(window, sceneRun);
        showScene(window, sceneRun);
        return;
      case ScriptCode::Speech:
        setMessageSpeech(window, sceneRun);
        showScene(window, sceneRun);
        return;
      case ScriptCode::Select:
        offerChoices(window, sceneRun);
        showScene(window, sceneRun);
        return;
      case ScriptCode::Fight:
        window.musicPlayer.stopMusic();
        window.mapNumber = numberValue(sceneRun.outputs[0]);
        enterState(window, GameState::Battle);
        return;
      case ScriptCode::Repair:
        window.musicPlayer.stopMusic();
        enterState(window, GameState::RepScene);
        return;
      case ScriptCode::Roll:
        window.musicPlayer.stopMusic();
        window.scripts[3].load(window.files(), scriptPath(sceneRun.outputs[0]));
        window.scripts[3].setVariableTable(&window.variableTable);
        enterState(window, GameState::RollScene);
        return;
      case ScriptCode::End:
        window.musicPlayer.stopMusic();
        window.fleet.newCampaign();
        window.fleet.script = &script;
        // A new game after the end begins at line 1.
        script.setPosition(1);
        enterState(window, GameState::Title);
        return;
      default:  // Ignored, Save, Wait, Speed: nothing in the story
        break;
    }
  }
  showScene(window, sceneRun);
}

}  // namespace orvane
