#pragma once
#include <nlohmann/json.hpp>

namespace orvane {

class GameShell;

// The game's state as JSON, for replays and tests: the state number, the shared game context
// (input flags, message panel and open menu, the scripts, the fleet, the battle map, the
// music), then what each scene adds of its own (Scene::writeState). Texts are converted from
// GBK to UTF-8.
nlohmann::json stateJson(const GameShell& shell);

}  // namespace orvane
