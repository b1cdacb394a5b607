/*
 * Polls the current task each frame and compares its parts with the cleanliness rule. The model
 * owns the count: Update reads currentObjective, and ObjectiveComplete advances it, so at most one
 * task finishes per frame and its tick appears on the next Update.
 */
#include "game/level/ObjectiveTracker.h"

#include "engine/ui/Text.h"
#include "game/level/LevelModel_Handler.h"
#include "game/washing/Cleanliness.h"
#include "game/washing/SubObjectController.h"

void ObjectiveTracker::Update() {
  LevelModel_Handler* m = model.get();
  if (!m || !m->isTaskBasedLevel) return;
  const int current = m->currentObjective;
  const int total = static_cast<int>(m->objectivesForThisLevel.size());
  // Runs before the return below so that the last task gets its tick too.
  markRows(current);
  // Both limits keep the at() calls below in range and stop further reports after the last
  // objective.
  if (current >= total || current >= static_cast<int>(tasks.size())) {
    if (taskText) taskText->text = "All tasks done";
    return;
  }
  // The model only hides objectives; the scene shows the one in progress.
  if (auto& marker = m->objectivesForThisLevel.at(static_cast<std::size_t>(current))) {
    if (!marker->activeSelf()) marker->setActive(true);
  }
  const Task& task = tasks.at(static_cast<std::size_t>(current));
  if (taskText) {
    taskText->text = "Task " + std::to_string(current + 1) + " of " + std::to_string(total);
  }
  if (done(task)) m->ObjectiveComplete();
}

bool ObjectiveTracker::done(const Task& task) const {
  for (const auto& part : task.parts) {
    // Null parts are skipped, so they never hold a task back.
    if (part && !Cleanliness::partCleanForTask(part->progress)) return false;
  }
  return true;
}

void ObjectiveTracker::markRows(int current) {
  for (int k = 0; k < static_cast<int>(tasks.size()); ++k) {
    const Task& task = tasks[static_cast<std::size_t>(k)];
    if (engine::GameObject* tick = task.tick.get(); tick && tick->activeSelf() != (k < current)) {
      tick->setActive(k < current);
    }
    if (engine::Text* row = task.row.get()) {
      row->color = k < current ? glm::vec4(0.6f, 0.65f, 0.7f, 1.0f) : k == current ? glm::vec4(1.0f) : glm::vec4(0.8f, 0.82f, 0.86f, 1.0f);
    }
  }
}
