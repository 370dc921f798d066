#include "scenes/install_scenes.h"

#include <memory>

#include "app/main_window.h"
#include "scenes/interlude_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/roll_scene.h"
#include "scenes/story_scene.h"
#include "scenes/title_scene.h"

namespace orvane {

namespace {

// A scene object lives as long as the handler that the window keeps.
template <typename Scene>
MainWindow::StateHandler handlerFor(std::shared_ptr<Scene> scene) {
  return [scene](MainWindow& window, int x, int y, GameEvent event) {
    scene->handle(window, x, y, event);
  };
}

}  // namespace

void installSceneHandlers(MainWindow& window) {
  window.setHandler(GameState::Logo, handlerFor(std::make_shared<LogoScene>()));
  window.setHandler(GameState::Title, handlerFor(std::make_shared<TitleScene>()));
  window.setHandler(GameState::Story, handlerFor(std::make_shared<StoryScene>()));
  window.setHandler(GameState::RepScene,
                    handlerFor(std::make_shared<InterludeScene>(InterludeScene::repair())));
  window.setHandler(GameState::KaiwaScene,
                    handlerFor(std::make_shared<InterludeScene>(InterludeScene::conversation())));
  window.setHandler(GameState::RollScene, handlerFor(std::make_shared<RollScene>()));
}

}  // namespace orvane
