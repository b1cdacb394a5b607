/*
 * Registers the scenes before opening either the first one or the yard, because both openers look
 * in the build list.
 */
#include "game/scenes/GameRun.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/StatsScript.h"
#include "game/scenes/GameScenes.h"
#include "game/state/PrefKeys.h"

bool startGameRun(engine::Engine& engine, const GameContent& content, const GameRunStart& start) {
  registerGameScenes(engine, content, start.settings);
  if (!start.level) return openFirstScene(engine);
  // Stored before the scene opens, so the chosen level is already in the prefs by then.
  engine.prefs().setInt(PrefKeys::SelectedLevel, *start.level);
  if (!openGameplayScene(engine)) return false;
  if (StatsScript* stats = StatsScript::instance.get()) {
    stats->Stats_Event_Call(Stats_EventType::Start,
                            StatsScript::progressionName(engine.prefs().getInt(PrefKeys::SelectedMode, 0), *start.level));
  }
  return true;
}
