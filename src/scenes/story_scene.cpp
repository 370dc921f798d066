#include "scenes/story_scene.h"

#include <string>

#include "app/main_window.h"
#include "scenes/scene_paths.h"
#include "scenes/script_scene.h"
#include "script/script_text.h"

namespace orvane {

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

void StoryScene::leaveStory(MainWindow& window, ScriptCode code, SceneRun& sceneRun) {
  Script& script = window.scripts[0];
  if (scenesNestedTooDeeply()) {
    // The next click meets the same line again ("#END" keeps its place by itself).
    if (code != ScriptCode::End) script.setPosition(script.position() - 1);
    showScene(window, sceneRun);
    return;
  }
  window.musicPlayer.stopMusic();
  switch (code) {
    case ScriptCode::Fight:
      window.mapNumber = numberValue(sceneRun.outputs[0]);
      switchScene(window, GameState::Battle, GameEvent::Enter);
      break;
    case ScriptCode::Repair:
      switchScene(window, GameState::RepScene, GameEvent::Enter);
      break;
    case ScriptCode::Roll: {
      Script& roll = window.scripts[3];
      const std::string path = scriptPath(sceneRun.outputs[0]);
      // A roll file that cannot be read plays as an empty one: the story resumes at once
      // instead of replaying the roll loaded before it.
      if (!roll.load(window.files(), path)) roll.loadImage("", path);
      roll.setVariableTable(&window.variableTable);
      switchScene(window, GameState::RollScene, GameEvent::Enter);
      break;
    }
    default:  // End
      window.fleet.newCampaign();
      // A new game after the end begins at line 1.
      script.setPosition(1);
      switchScene(window, GameState::Title, GameEvent::Enter);
      break;
  }
}

void StoryScene::run(MainWindow& window, SceneRun& sceneRun) {
  Script& script = window.scripts[0];
  while (mayStepAgain(window, sceneRun, script)) {
    const ScriptCode code = script.step(sceneRun.outputs, sceneRun.outputCount);
    if (playMedia(window, script, code, sceneRun)) continue;
    if (showForPlayer(window, code, sceneRun)) return;
    switch (code) {
      case ScriptCode::Fight:
      case ScriptCode::Repair:
      case ScriptCode::Roll:
      case ScriptCode::End:
        leaveStory(window, code, sceneRun);
        return;
      default:  // Ignored, Save, Wait, Speed: nothing in the story
        break;
    }
  }
  showScene(window, sceneRun);
}

}  // namespace orvane
