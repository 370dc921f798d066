#include "scenes/story_scene.h"

#include <string>

#include "game/game_context.h"
#include "scenes/menu_hover.h"
#include "scenes/scene_paths.h"
#include "scenes/script_scene.h"
#include "script/script_text.h"

namespace orvane {

void StoryScene::handle(int, int, GameEvent event) {
  GameContext& game = game_;
  SceneRun sceneRun;
  switch (event) {
    case GameEvent::Enter:
    case GameEvent::Resume:
      startScriptScene(game);
      run(game, sceneRun);
      break;
    case GameEvent::Click:
      if (clickMovesScript(game, game.storyScript, sceneRun)) run(game, sceneRun);
      break;
    case GameEvent::RightClick:
      hidePanels(game);
      break;
    default:
      break;
  }
}

void StoryScene::tick(std::uint32_t nowMs) { readingTick(*this, game_, nowMs); }

int StoryScene::nextWake(std::uint32_t nowMs) const { return readingWake(game_, nowMs); }

void StoryScene::hover(int x, int y) { highlightMenuItemAt(game_, x, y); }

std::vector<PadRect> StoryScene::menuItems() const { return activeMenuItems(game_); }

namespace {

// The scene the story hands over to at a Fight, Repair, Roll or End.
GameState sceneAfter(ScriptCode code) {
  switch (code) {
    case ScriptCode::Fight:
      return GameState::Battle;
    case ScriptCode::Repair:
      return GameState::Repair;
    case ScriptCode::Roll:
      return GameState::Roll;
    default:  // End
      return GameState::Title;
  }
}

}  // namespace

void StoryScene::leaveStory(GameContext& game, ScriptCode code, SceneRun& sceneRun) {
  Script& script = game.storyScript;
  if (!game.shell.requestSwitch(sceneAfter(code), GameEvent::Enter)) {
    // The next click meets the same line again ("#END" keeps its place by itself).
    if (code != ScriptCode::End) script.setPosition(script.position() - 1);
    showScene(game, sceneRun);
    return;
  }
  // The next scene starts once this call has returned, from what is set here.
  game.musicPlayer.stopMusic();
  switch (code) {
    case ScriptCode::Fight:
      game.mapNumber = numberValue(sceneRun.outputs[0]);
      break;
    case ScriptCode::Repair:
      break;
    case ScriptCode::Roll: {
      Script& roll = game.rollScript;
      const std::string path = sinPath(sceneRun.outputs[0]);
      // A roll file that cannot be read plays as an empty one: the story resumes at once
      // instead of replaying the roll loaded before it.
      if (!roll.load(game.files, path)) roll.loadImage("", path);
      roll.setVariableTable(&game.variableTable);
      break;
    }
    default:  // End
      game.fleet.newCampaign();
      // A new game after the end begins at line 1.
      script.setPosition(1);
      break;
  }
}

void StoryScene::run(GameContext& game, SceneRun& sceneRun) {
  Script& script = game.storyScript;
  while (mayStepAgain(game, sceneRun, script)) {
    const ScriptCode code = script.step(sceneRun.outputs, sceneRun.outputCount);
    if (playMedia(game, script, code, sceneRun)) continue;
    if (showForPlayer(game, script, code, sceneRun)) return;
    switch (code) {
      case ScriptCode::Fight:
      case ScriptCode::Repair:
      case ScriptCode::Roll:
      case ScriptCode::End:
        leaveStory(game, code, sceneRun);
        return;
      default:  // Ignored, Save, Wait, Speed: nothing in the story
        break;
    }
  }
  showScene(game, sceneRun);
}

}  // namespace orvane
