#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}  // namespace engine

class TimerForSpin;

// Grants the fortune wheel's prizes: coins from a table, or another free spin, and shows the
// congratulation screen 1.5 s later.
class RewardHelper : public engine::Script {
 public:
  RewardHelper();

  // The free-spin timer of the wheel.
  engine::Ref<TimerForSpin> spinTimer;
  // Coins per prize index; entry 0 is the "another spin" prize and is never paid.
  std::vector<int32_t> coinRewards;
  engine::Ref<engine::GameObject> congratsScreen;
  // The line that says what was won.
  engine::Ref<engine::Text> wonText;

  // Grants wheel prize `index` (0 to 7): 0 is another free spin, the others pay coinRewards[index].
  void Reward(int index);
  // Pays coinRewards[index]; an index outside the table (or the spin prize 0) pays nothing.
  void RewardCoins(int index);
  // Adds `amount` coins and refreshes the menu's coin counters (for binding to UI events).
  void RewardCoin(int amount);
  // Waits 1.5 s of game time, then shows the congratulation screen.
  engine::Routine CRShowCongratsScreen();
};
