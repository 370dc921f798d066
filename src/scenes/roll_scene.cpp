#include "scenes/roll_scene.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/game_context.h"
#include "scenes/menu_hover.h"
#include "scenes/script_scene.h"
#include "script/script_text.h"

namespace orvane {

namespace {

constexpr ColourRef kRollTextColour = rgb(255, 255, 255);

}  // namespace

void RollScene::handle(int, int, GameEvent event) {
  GameContext& game = game_;
  switch (event) {
    case GameEvent::Enter: {
      startScriptScene(game);
      game.rollScript.setPosition(1);
      waitSeconds_ = 0;
      SceneRun sceneRun;
      run(game, sceneRun);
      break;
    }
    case GameEvent::Resume: {
      startScriptScene(game);
      SceneRun sceneRun;
      run(game, sceneRun);
      break;
    }
    case GameEvent::Click:
      // The roll ends at once, wherever its script is.
      backToStory(game);
      break;
    case GameEvent::Tick:
      onTick(game);
      break;
    default:
      break;
  }
}

void RollScene::tick(std::uint32_t) { handle(game_.cursorX, game_.cursorY, GameEvent::Tick); }

void RollScene::hover(int x, int y) { highlightMenuItemAt(game_, x, y); }

std::vector<PadRect> RollScene::menuItems() const { return activeMenuItems(game_); }

int RollScene::nextWake(std::uint32_t nowMs) const {
  // As onTick counts: unsigned on both sides.
  const std::uint32_t elapsed = nowMs - sceneStepTime_;
  const std::uint32_t wait = static_cast<std::uint32_t>(waitSeconds_) * 1000u;
  if (elapsed >= wait) return 0;
  return static_cast<int>(std::min<std::uint32_t>(wait - elapsed, std::numeric_limits<int>::max()));
}

void RollScene::writeState(nlohmann::json& state) const { state["sceneStepTime"] = sceneStepTime_; }

void RollScene::onTick(GameContext& game) {
  // Both sides unsigned, as the millisecond clock wraps: a negative wait never runs out.
  const std::uint32_t elapsed = game.clock.nowMs() - sceneStepTime_;
  const std::uint32_t wait = static_cast<std::uint32_t>(waitSeconds_) * 1000u;
  if (elapsed < wait) return;
  waitSeconds_ = 0;
  SceneRun sceneRun;
  run(game, sceneRun);
}

void RollScene::run(GameContext& game, SceneRun& sceneRun) {
  Script& script = game.rollScript;
  int textTop = kFirstLineTop;
  while (mayStepAgain(game, sceneRun, script)) {
    const ScriptCode code = script.step(sceneRun.outputs, sceneRun.outputCount);
    if (playMedia(game, script, code, sceneRun)) continue;
    switch (code) {
      case ScriptCode::Text:
        // Straight onto the frame: it appears when the page is shown, unless a picture of
        // the same page is copied over it.
        game.display.drawText(Rect{0, textTop, 799, 600}, sceneRun.outputs[0], kTextHeight,
                                kRollTextColour, true, DT_CENTER);
        textTop += kLineAdvance;
        break;
      case ScriptCode::Wait:
        waitSeconds_ = numberValue(sceneRun.outputs[0]);
        sceneStepTime_ = game.clock.nowMs();
        showScene(game, sceneRun);
        return;
      case ScriptCode::End:
        // Refused (the scenes switched too often): the end is met again at the next tick.
        if (!backToStory(game)) showScene(game, sceneRun);
        return;
      default:  // choices, speech, scene changes and saves show nothing in a roll
        break;
    }
  }
  showScene(game, sceneRun);
}

bool RollScene::backToStory(GameContext& game) {
  return game.shell.requestSwitch(GameState::Story, GameEvent::Resume);
}

}  // namespace orvane
