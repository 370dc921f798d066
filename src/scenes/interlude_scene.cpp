/*
 * Plays an interlude script in bursts, one per event: handle() prepares the scene and run() steps
 * the script until a line waits for the player, the script ends or the step allowance is spent.
 * The SceneRun is new for each event, while the reading position stays in the Script between
 * events. Ticks come back into handle() as clicks.
 */
#include "scenes/interlude_scene.h"

#include "game/game_context.h"
#include "data/save_slots.h"
#include "scenes/menu_hover.h"
#include "scenes/script_scene.h"
#include "script/script_text.h"

namespace orvane {

std::unique_ptr<InterludeScene> InterludeScene::repair(GameContext& game) {
  return std::make_unique<InterludeScene>(game, game.repairScript, GameState::Conversation,
                                          GameEvent::Enter);
}

std::unique_ptr<InterludeScene> InterludeScene::conversation(GameContext& game) {
  // The story scene does not move its script on Resume, so it reads on from the line where it
  // left.
  return std::make_unique<InterludeScene>(game, game.conversationScript, GameState::Story,
                                          GameEvent::Resume);
}

void InterludeScene::tick(std::uint32_t nowMs) { readingTick(*this, game_, nowMs); }

int InterludeScene::nextWake(std::uint32_t nowMs) const { return readingWake(game_, nowMs); }

void InterludeScene::hover(int x, int y) { highlightMenuItemAt(game_, x, y); }

std::vector<PadRect> InterludeScene::menuItems() const { return activeMenuItems(game_); }

void InterludeScene::handle(int, int, GameEvent event) {
  GameContext& game = game_;
  Script& script = script_;
  SceneRun sceneRun;
  switch (event) {
    case GameEvent::Enter:
      startScriptScene(game);
      // The same interlude plays between any two battles, from its line 1.
      script.setPosition(1);
      run(game, sceneRun);
      break;
    case GameEvent::Resume:
      startScriptScene(game);
      run(game, sceneRun);
      break;
    case GameEvent::Click:
      // False when the click only brought hidden panels back or a pending choice was not taken;
      // the script then stays where it is.
      if (clickMovesScript(game, script, sceneRun)) run(game, sceneRun);
      break;
    case GameEvent::RightClick:
      hidePanels(game);
      break;
    default:
      break;
  }
}

void InterludeScene::run(GameContext& game, SceneRun& sceneRun) {
  Script& script = script_;
  while (mayStepAgain(game, sceneRun, script)) {
    const ScriptCode code = script.step(sceneRun.outputs, sceneRun.outputCount);
    if (playMedia(game, script, code, sceneRun)) continue;
    // The line is on screen now; the next click steps on from here.
    if (showForPlayer(game, script, code, sceneRun)) return;
    switch (code) {
      // The slot number comes from the script line, but the position saved is the story's, not the
      // interlude's.
      case ScriptCode::Save:
        // A save that cannot be written is silent; the script goes straight on.
        saveToSlot(game.fleet, game.files, numberValue(sceneRun.outputs[0]),
                   game.storyScript.position());
        break;
      case ScriptCode::End:
        // The music of the interlude plays on into the next scene.
        if (!game.shell.requestSwitch(nextState_, nextEvent_)) showScene(game, sceneRun);
        return;
      default:  // Fight, Repair, Roll, Ignored, Wait, Speed: passed over between battles
        break;
    }
  }
  // Reached only when the step allowance runs out, so pictures loaded so far still appear.
  showScene(game, sceneRun);
}

}  // namespace orvane
