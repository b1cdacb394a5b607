#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class Text;
}
class LevelModel_Handler;
class SubObjectController;

// Drives the objectives of a task-based level: shows the current objective's marker and task line, and
// tells the level model when that objective's parts are clean.
class ObjectiveTracker : public engine::Script {
 public:
  struct Task {
    std::string text;
    // The parts that must be clean; none means the task is done at once.
    std::vector<engine::Ref<SubObjectController>> parts;
    // Its checklist row and the tick shown once it is done (both optional).
    engine::Ref<engine::GameObject> tick;
    engine::Ref<engine::Text> row;
  };

  engine::Ref<LevelModel_Handler> model;
  // One per entry of the model's objectivesForThisLevel, same order.
  std::vector<Task> tasks;
  // HUD line counting the tasks ("Task 2 of 4").
  engine::Ref<engine::Text> taskText;

  void Update() override;

 private:
  bool done(const Task& task) const;
  // Ticks the tasks before `current` and lights the row of the one in progress.
  void markRows(int current);
};
