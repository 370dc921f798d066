#pragma once
#include <functional>

#include <nlohmann/json.hpp>

namespace orvane {

class MainWindow;

// The game's state as JSON, for replays and tests: the window's own members, the message
// panel and open menu, the scripts, the fleet, the battle, the gauge and the music.
// Texts are converted from GBK to UTF-8. Takes the window's mutex.
nlohmann::json stateJson(MainWindow& window);

// Other parts of the game add what they keep outside the window (the battle's input phase,
// ...): each writer is called, under the mutex, on the finished object.
using StateJsonWriter = std::function<void(MainWindow& window, nlohmann::json& state)>;
void addStateJsonWriter(StateJsonWriter writer);

}  // namespace orvane
