#include "scenes/roll_scene.h"

#include "app/main_window.h"
#include "scenes/script_scene.h"
#include "script/script_text.h"

namespace orvane {

namespace {

constexpr ColourRef kRollTextColour = rgb(255, 255, 255);

}  // namespace

void RollScene::handle(MainWindow& window, int, int, GameEvent event) {
  switch (event) {
    case GameEvent::Enter: {
      startScriptScene(window);
      window.scripts[3].setPosition(1);
      waitSeconds_ = 0;
      SceneRun sceneRun;
      run(window, sceneRun);
      break;
    }
    case GameEvent::Resume: {
      startScriptScene(window);
      SceneRun sceneRun;
      run(window, sceneRun);
      break;
    }
    case GameEvent::Click:
      // The roll ends at once, wherever its script is.
      backToStory(window);
      break;
    case GameEvent::Tick:
      onTick(window);
      break;
    default:
      break;
  }
}

void RollScene::onTick(MainWindow& window) {
  // Both sides unsigned, as the millisecond clock wraps: a negative wait never runs out.
  const std::uint32_t elapsed = window.clock().nowMs() - window.sceneStepTime;
  const std::uint32_t wait = static_cast<std::uint32_t>(waitSeconds_) * 1000u;
  if (elapsed < wait) return;
  waitSeconds_ = 0;
  SceneRun sceneRun;
  run(window, sceneRun);
}

void RollScene::run(MainWindow& window, SceneRun& sceneRun) {
  Script& script = window.scripts[3];
  int textTop = kFirstLineTop;
  while (mayStepAgain(window, sceneRun, script)) {
    const ScriptCode code = script.step(sceneRun.outputs, sceneRun.outputCount);
    if (playMedia(window, script, code, sceneRun)) continue;
    switch (code) {
      case ScriptCode::Text:
        // Straight onto the frame: it appears when the page is shown, unless a picture of
        // the same page is copied over it.
        window.display.drawText(Rect{0, textTop, 799, 600}, sceneRun.outputs[0], kTextHeight,
                                kRollTextColour, true, DT_CENTER);
        textTop += kLineAdvance;
        break;
      case ScriptCode::Wait:
        waitSeconds_ = numberValue(sceneRun.outputs[0]);
        window.sceneStepTime = window.clock().nowMs();
        showScene(window, sceneRun);
        return;
      case ScriptCode::End:
        // Too deeply nested: the end is met again at the next tick.
        if (!backToStory(window)) showScene(window, sceneRun);
        return;
      default:  // choices, speech, scene changes and saves show nothing in a roll
        break;
    }
  }
  showScene(window, sceneRun);
}

bool RollScene::backToStory(MainWindow& window) {
  return switchScene(window, GameState::Story, GameEvent::Resume);
}

}  // namespace orvane
