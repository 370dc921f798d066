/*
 * Builds the scene table, using each state's numeric value as the index, so the order of the place
 * calls does not matter. The logo, interlude and roll scenes keep a reference to the game, which
 * must therefore outlive them.
 */
#include "scenes/install_scenes.h"

#include "game/game_context.h"
#include "scenes/battle/attack_scene.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/interlude_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/roll_scene.h"
#include "scenes/story_scene.h"
#include "scenes/title_scene.h"

namespace orvane {

SceneTable makeScenes(GameContext& game) {
  SceneTable scenes;
  // Ownership moves into the table; placing a state twice would replace its first scene.
  auto place = [&scenes](GameState state, std::unique_ptr<Scene> scene) {
    scenes[static_cast<std::size_t>(state)] = std::move(scene);
  };
  place(GameState::Logo, std::make_unique<LogoScene>(game));
  place(GameState::Title, std::make_unique<TitleScene>(game));
  place(GameState::Story, std::make_unique<StoryScene>(game));
  place(GameState::Battle, std::make_unique<BattleScene>(game));
  place(GameState::Attack, std::make_unique<AttackScene>(game));
  place(GameState::Repair, InterludeScene::repair(game));
  place(GameState::Conversation, InterludeScene::conversation(game));
  place(GameState::Roll, std::make_unique<RollScene>(game));
  return scenes;
}

}  // namespace orvane
