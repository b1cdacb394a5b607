// A task level's checklist: a task is done once every part it names is washed past the clean threshold,
// the one the whole vehicle is judged by, not before and not only once its last speck is gone.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "game/washing/SubObjectController.h"
#include "tests/game/level/LevelRig.h"

namespace {

using level_rig::LevelTest;
using level_rig::smallGame;

class TaskChecklistTest : public LevelTest {
 protected:
  static GameContent taskGame() {
    GameContent game = smallGame({0});
    for (const char* name : {"side", "back"}) {
      PartDef part;
      part.name = name;
      part.offset = {name[0] == 's' ? 0.6f : -0.6f, 0.3f, 0.0f};
      game.vehicleTypes[0].parts.push_back(part);
    }
    LevelDef& level = game.levels[0];
    level.isTaskBasedLevel = true;
    level.objectivesForThisLevel = {{"Wash the lid and the side", 0, {"lid", "side"}}, {"Wash the back", 0, {"back"}}};
    return game;
  }
};

TEST_F(TaskChecklistTest, ATaskIsDoneOnceEachOfItsPartsIsCleanEnough) {
  struct Case {
    float lid, side;
    bool done;
  };
  const Case cases[] = {
      {0.5f, 0.5f, false}, {1.0f, 0.5f, false}, {0.922f, 1.0f, false}, {0.93f, 0.95f, true}, {1.0f, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lid at " << c.lid << ", side at " << c.side);
    start(taskGame(), 0);
    dismissIntro();
    ASSERT_EQ(text("TaskText"), "Task 1 of 2");
    for (auto [name, progress] : {std::pair{"lid", c.lid}, std::pair{"side", c.side}}) {
      engine::GameObject* part = engine().find(name);
      ASSERT_NE(part, nullptr) << name;
      part->getComponent<SubObjectController>()->progress = progress;
    }
    step(2);
    EXPECT_EQ(text("TaskText"), c.done ? "Task 2 of 2" : "Task 1 of 2");
    EXPECT_EQ(shown("TaskTick0"), c.done);
  }
}

}  // namespace
