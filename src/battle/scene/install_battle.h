#pragma once

namespace orvane {

class MainWindow;

// Gives the window its handlers for Battle and AttackScene and adds the battle's input phase
// to the game's JSON state. Called once at start-up, beside the scene handlers; the window
// links its battle map to the display and clock itself when it is created.
void installBattleHandlers(MainWindow& window);

}  // namespace orvane
