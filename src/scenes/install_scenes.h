#pragma once
#include "game/scene.h"

namespace orvane {

class GameContext;

// Every state's scene, playing in `game`: logo, title, story, battle, attack scene, the two
// interludes and the roll. The program hands the table to its shell before creating it
// (creation enters Logo).
SceneTable makeScenes(GameContext& game);

}  // namespace orvane
