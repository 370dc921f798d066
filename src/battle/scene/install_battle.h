#pragma once

namespace orvane {

class MainWindow;

// Gives the window its handlers for Battle and AttackScene, links the battle map to the
// window's display and clock, and adds the battle's input phase to the game's JSON state.
// Called once at start-up, beside the scene handlers.
void installBattleHandlers(MainWindow& window);

}  // namespace orvane
