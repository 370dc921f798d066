#include "scenes/script_scene.h"

#include <algorithm>
#include <cstdio>

#include "game/game_context.h"
#include "graphics/display_slots.h"
#include "platform/gbk.h"
#include "scenes/scene_paths.h"

namespace orvane {

bool mayStepAgain(GameContext& game, SceneRun& run, const Script& script) {
  if (++run.steps <= kMaxStepsPerEvent) return true;
  game.ctrlHeld = false;
  std::fprintf(stderr, "orvane: %s line %d: the script runs on without anything to show\n",
               gbkToUtf8(script.fileName()).c_str(), static_cast<int>(script.position()) + 1);
  return false;
}

void fastForwardTick(Scene& scene, const GameContext& game) {
  if (game.ctrlHeld) scene.handle(game.cursorX, game.cursorY, GameEvent::Click);
}

int fastForwardWake(const GameContext& game) { return game.ctrlHeld ? 0 : Scene::kNoWake; }

void readingTick(Scene& scene, GameContext& game, std::uint32_t nowMs) {
  if (game.ctrlHeld || game.skipRead) {
    scene.handle(game.cursorX, game.cursorY, GameEvent::Click);
  } else if (!game.panelsHidden && game.autoAdvance.takeDue(nowMs)) {
    scene.handle(game.cursorX, game.cursorY, GameEvent::Click);
  }
}

int readingWake(const GameContext& game, std::uint32_t nowMs) {
  if (game.ctrlHeld || game.skipRead) return 0;
  const auto untilAdvance = game.autoAdvance.msUntilAdvance(nowMs);
  if (!untilAdvance || game.panelsHidden) return Scene::kNoWake;
  return static_cast<int>(*untilAdvance);
}

void startScriptScene(GameContext& game) {
  game.display.clearFrame();
  game.activeMenu = &game.choiceMenu;
  emptyChoiceMenu(game.choiceMenu);
}

void emptyChoiceMenu(ListMenu& menu) {
  for (auto& item : menu.items) item.clear();
  menu.count = 0;
  menu.highlight = 0;
}

bool playMedia(GameContext& game, const Script& script, ScriptCode code, SceneRun& run) {
  Display& display = game.display;
  switch (code) {
    case ScriptCode::Sound:
      // Returns when the sound has played: the game stands still meanwhile.
      game.musicPlayer.playSound(musicPath(run.outputs[0]));
      return true;
    case ScriptCode::Music:
      game.musicPlayer.playMusic(musicPath(run.outputs[0]));
      return true;
    case ScriptCode::Picture:
      display.loadBitmap(slot::kScene, bmpPath(run.outputs[0]));
      display.clearFrame();
      run.pictureChanged = true;
      return true;
    case ScriptCode::Layer:
      display.loadBitmap(slot::kOverlay, bmpPath(run.outputs[0]));
      display.blitKeyed(slot::kScene, script.layerX(), script.layerY(),
                        wholePicture(display, slot::kOverlay), slot::kOverlay);
      run.pictureChanged = true;
      return true;
    default:
      return false;
  }
}

namespace {

// The message panel, then the menu in use over it.
void redrawPanels(GameContext& game) {
  game.messagePanel.redraw();
  if (game.activeMenu) game.activeMenu->redraw();
}

}  // namespace

void showScene(GameContext& game, const SceneRun& run) {
  if (run.pictureChanged) {
    game.display.blitToFrame(0, 0, wholePicture(game.display, slot::kScene), slot::kScene);
  }
  redrawPanels(game);
  game.shell.paintFrame();
}

namespace {

void offerChoices(GameContext& game, const SceneRun& run) {
  game.messagePanel.setText(run.outputs[0]);
  ListMenu& menu = game.choiceMenu;
  menu.setup(0, 140, 28, 100, 60, run.outputs[1]);
  const auto last = std::min<std::int32_t>(run.outputCount, kScriptOutputCount);
  for (std::int32_t i = 2; i < last; ++i) menu.addItem(run.outputs[i]);
  // The backlog lists the items the menu took.
  std::vector<std::string> offered;
  for (int i = 0; i < menu.count; ++i) offered.push_back(menu.items[static_cast<std::size_t>(i)]);
  game.backlog.addChoices(run.outputs[0], std::move(offered));
  menu.buildBackground(menu.surfaceSlot, menu.width, menu.height);
  menu.highlight = 0;
  // Fast-forward ends at a choice: the player must pick one.
  game.ctrlHeld = false;
  game.skipRead = false;
}

// Marks the line the script just gave as read. Skipping only what was read stops at one
// that was not: Tab's skip always, Ctrl's when the player asked for it.
void markRead(GameContext& game, const Script& script) {
  if (game.readMarks.mark(script.fileName(), script.contentHash(), script.lineOfLastCode())) {
    game.skipRead = false;
    if (game.ctrlSkipsReadOnly) game.ctrlHeld = false;
  }
}

}  // namespace

bool showForPlayer(GameContext& game, const Script& script, ScriptCode code, const SceneRun& run) {
  switch (code) {
    case ScriptCode::Text:
      game.messagePanel.setText(run.outputs[0]);
      game.backlog.addText(run.outputs[0]);
      break;
    case ScriptCode::Speech:
      game.messagePanel.setText(run.outputs[0] + ":" + run.outputs[1]);
      game.backlog.addSpeech(run.outputs[0], run.outputs[1]);
      break;
    case ScriptCode::Select:
      offerChoices(game, run);
      break;
    default:
      return false;
  }
  markRead(game, script);
  // A text line waits its time to advance by itself; a choice waits for the player.
  if (code == ScriptCode::Select) {
    game.autoAdvance.noLine();
  } else {
    game.autoAdvance.lineShown(game.clock.nowMs(), gbkCharacterCount(game.messagePanel.text));
  }
  showScene(game, run);
  return true;
}

void hidePanels(GameContext& game) {
  game.display.blitToFrame(0, 0, wholePicture(game.display, slot::kScene), slot::kScene);
  game.panelsHidden = true;
  game.shell.paintFrame();
}

bool clickMovesScript(GameContext& game, Script& script, SceneRun& run) {
  if (game.panelsHidden) {
    redrawPanels(game);
    game.panelsHidden = false;
    game.shell.paintFrame();
    return false;
  }
  ListMenu* menu = game.activeMenu;
  if (!menu || menu->count == 0) return true;
  // A choice is pending: the click takes the item under the mouse, if any.
  if (menu->highlight == 0 || game.ctrlHeld) return false;
  script.jumpToChoice(menu->highlight);
  game.backlog.choiceTaken(menu->highlight);
  emptyChoiceMenu(*menu);
  // The picture is copied over the frame again, so the menu disappears.
  run.pictureChanged = true;
  return true;
}

}  // namespace orvane
