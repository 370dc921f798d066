#pragma once

namespace orvane {

// Which scene receives the game's events, named after the scene that plays it. The numbers
// are fixed: scenes and saved runs compare them as they stand.
enum class GameState : int {
  Logo = 0,
  Title = 1,
  Story = 2,
  Battle = 3,
  Attack = 4,        // AttackScene
  Repair = 5,        // InterludeScene::repair
  Conversation = 6,  // InterludeScene::conversation
  Roll = 7,          // RollScene
};

inline constexpr int kGameStateCount = 8;

// The third argument of every state handler. 0, 2 and 8 are never sent.
enum class GameEvent : int {
  Enter = 1,      // a fresh start of the state
  Click = 3,      // left button, the Return key, or Ctrl held in a script scene
  Timer = 4,      // any window timer
  Resume = 5,     // back from a sub-scene
  Tick = 6,       // animation: a move, the attack gauge or the roll scene runs
  RightClick = 7,
  EnemyStep = 9,  // animation during the enemy's phase of a battle
};

}  // namespace orvane
