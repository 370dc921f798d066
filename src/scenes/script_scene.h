#pragma once
#include <cstdint>

#include "game/game_types.h"
#include "game/scene.h"
#include "script/script.h"

namespace orvane {

class GameContext;
class ListMenu;

// What the story, the two interludes and the roll do alike while they play a script. Each
// scene keeps its own Run loop and decides the codes that differ between them.

// One event's working set for a script's steps: the outputs a step fills and whether the
// background picture must be shown again before the next text.
struct SceneRun {
  ScriptOutputs outputs;
  std::int32_t outputCount = 0;
  bool pictureChanged = false;
  int steps = 0;
};

// A script that never reaches a line for the scene (a jump that loops over lines the scenes
// pass over) would hold the game for ever; past this many steps in one event the scene shows
// what it has and waits for the next event. No page of a working script comes near it, and
// a step may load a picture or write a save: a loop of those costs each event a second or two
// at most, not minutes.
constexpr int kMaxStepsPerEvent = 256;

// The animation tick of the logo, the title, the story and the interludes: Ctrl held clicks
// `scene` once a millisecond at the cursor (fast-forward), and nothing else moves.
void fastForwardTick(Scene& scene, const GameContext& game);
// 0 while Ctrl is held, else no wake.
int fastForwardWake(const GameContext& game);

// The story's and the interludes' tick: Ctrl held or Tab's skip clicks once a millisecond,
// and a text line whose auto-advance time has come is clicked on.
void readingTick(Scene& scene, GameContext& game, std::uint32_t nowMs);
// 0 while fast-forwarding, the time to the next auto-advance, else no wake.
int readingWake(const GameContext& game, std::uint32_t nowMs);

// Counts a step; false (after one message naming the script and line) when the event has
// stepped too often. Fast-forward stops there too: with Ctrl held every tick is a click, and
// each would run the loop again.
bool mayStepAgain(GameContext& game, SceneRun& run, const Script& script);

// A fresh or resumed script scene: black frame, the choice menu in use and empty.
void startScriptScene(GameContext& game);
// The ten choices gone, count and highlight 0.
void emptyChoiceMenu(ListMenu& menu);

// Sound, Music, Picture and Layer: carried out, and true (the scene steps again). Every other
// code is left to the scene (false).
bool playMedia(GameContext& game, const Script& script, ScriptCode code, SceneRun& run);

// Text, Speech and Select, where the story and the interludes wait for the player: the text,
// "speaker:words" or the prompt goes into the message panel, a Select's choices into the
// choice menu (ten at most, and a held Ctrl stops there), and the scene is shown. The line is
// marked read; Tab's skip (and Ctrl with ctrlSkipsReadOnly) stops at one that was not, and
// auto-advance starts timing a text line. True when the code was one of the three; every
// other code is left to the scene (false).
bool showForPlayer(GameContext& game, const Script& script, ScriptCode code, const SceneRun& run);

// Shows the scene and waits: the picture again if it changed, then the panels.
void showScene(GameContext& game, const SceneRun& run);

// Right click: the picture alone, without panels, until the next click.
void hidePanels(GameContext& game);

// The click rule of the script scenes. Shows hidden panels again, or takes the highlighted
// choice; true when the script is to run on.
bool clickMovesScript(GameContext& game, Script& script, SceneRun& run);

}  // namespace orvane
