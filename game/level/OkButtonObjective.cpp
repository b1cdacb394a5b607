#include "game/level/OkButtonObjective.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/level/LevelModel_Handler.h"
#include "game/level/TimerScript.h"
#include "game/state/PrefKeys.h"

namespace {
// Levels up to this index keep their countdown held for the whole level.
constexpr int kLastHeldLevel = 2;
}  // namespace

OkButtonObjective::OkButtonObjective() { defineOperation("OkButtonClick", &OkButtonObjective::OkButtonClick); }

void OkButtonObjective::Start() { startRoutine(fillPanel()); }

engine::Routine OkButtonObjective::fillPanel() {
  co_await engine::WaitUntil([] { return static_cast<bool>(GameplayScript_Handler::instance); });
  if (GameplayScript_Handler::instance->selectedLevel <= kLastHeldLevel) TimerScript::canRunTimer = true;
  const std::string& text = ObjectiveTexts.at(static_cast<std::size_t>(prefs().getInt(PrefKeys::SelectedLevel, 0)));
  if (ObjectiveText) ObjectiveText->text = text;
}

void OkButtonObjective::OkButtonClick() {
  GameplayScript_Handler* gp = GameplayScript_Handler::instance.get();
  if (gp && gp->selectedLevel > kLastHeldLevel) {
    // A level without a time limit keeps the timer display hidden: it would show a stale label.
    LevelModel_Handler* model = gp->currentLevelModel.get();
    if (Timer && (!model || model->isTimeBasedLevel)) Timer->setActive(true);
    TimerScript::canRunTimer = false;
  }
  if (Objective) Objective->setActive(false);
  // During a cut scene the controls come back when it ends.
  if (gp) gp->handControlsBack();
}
