/*
 * Shows the current objective's marker and task text, and tells the level model when the task's
 * parts are clean enough.
 */
#include "game/scenes/ObjectiveTracker.h"

#include "engine/ui/Text.h"
#include "game/level/LevelModel_Handler.h"
#include "game/washing/SubObjectController.h"

void ObjectiveTracker::Update() {
  LevelModel_Handler* m = model.get();
  if (!m || !m->isTaskBasedLevel) return;
  const int current = m->currentObjective;
  const int total = static_cast<int>(m->objectivesForThisLevel.size());
  // Five objectives with three tasks end at index 3, before either at() can throw.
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
    taskText->text = "Task " + std::to_string(current + 1) + "/" + std::to_string(total) + ": " + task.text;
  }
  if (done(task)) m->ObjectiveComplete();
}

// Null parts are skipped, so a task without parts is done at once; progress equal to kPartClean
// still fails.
bool ObjectiveTracker::done(const Task& task) const {
  for (const auto& part : task.parts) {
    if (part && part->progress <= kPartClean) return false;
  }
  return true;
}
