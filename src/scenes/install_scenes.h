#pragma once

namespace orvane {

class MainWindow;

// Gives the window its handlers for Logo, Title, Story, RepScene, KaiwaScene and RollScene.
// Called once at start-up, before the window is created (creation enters Logo).
void installSceneHandlers(MainWindow& window);

}  // namespace orvane
