#include "battle/scene/install_battle.h"

#include <memory>

#include "app/main_window.h"
#include "app/state_json.h"
#include "battle/scene/attack_scene.h"
#include "battle/scene/battle_flow.h"

namespace orvane {

void installBattleHandlers(MainWindow& window) {
  auto flow = std::make_shared<BattleFlow>();
  auto scene = std::make_shared<AttackScene>();
  window.setHandler(GameState::Battle, [flow](MainWindow& w, int x, int y, GameEvent event) {
    flow->handle(w, x, y, event);
  });
  window.setHandler(GameState::AttackScene, [scene](MainWindow& w, int x, int y, GameEvent event) {
    scene->handle(w, x, y, event);
  });
  // The input phase lives with the handler; the writer finds it while this window and its
  // handlers live, and stays silent for any other window.
  std::weak_ptr<BattleFlow> weakFlow = flow;
  const MainWindow* owner = &window;
  addStateJsonWriter([weakFlow, owner](MainWindow& w, nlohmann::json& state) {
    if (&w != owner) return;
    const std::shared_ptr<BattleFlow> live = weakFlow.lock();
    if (!live) return;
    state["battle"]["battlePhase"] = live->battlePhase();
    state["battle"]["nextPhase"] = live->nextPhase();
  });
}

}  // namespace orvane
