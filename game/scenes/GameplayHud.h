#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/GameContent.h"

namespace engine {
class Text;
}
class GameplayScript_Handler;

// The gameplay scene's UI: HUD (joystick, fire button, HUD buttons, timer), one group per level for its
// progress bars, ticks and task line, and the panels. Buttons are bound to the controller by operation name.
struct GameplayHud {
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> joystick;
  engine::Ref<engine::GameObject> fireButton;
  std::vector<engine::Ref<engine::GameObject>> gpButtons;
  engine::Ref<engine::GameObject> timerObj;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> completePanel;
  engine::Ref<engine::Text> levelRewardText;
  engine::Ref<engine::Text> totalCoinsText;
  engine::Ref<engine::GameObject> failedPanel;
  engine::Ref<engine::GameObject> rateUsPopup;
  engine::Ref<engine::GameObject> objectivePanel;
  engine::Ref<engine::Text> objectiveText;
  engine::Ref<engine::Text> objectiveStoryText;
  engine::Ref<engine::GameObject> objDialog;
  engine::Ref<engine::Text> objDialogText;
  // Parent of the per-level groups (made by buildLevelHudGroup).
  engine::Ref<engine::GameObject> levelGroups;
};

// Builds the HUD and panels and binds their buttons to the controller's operations. The complete panel
// offers the doubled reward for a video ("DoubleRewardButton").
GameplayHud buildGameplayHud(engine::Scene& scene, GameplayScript_Handler& controller, const GameContent& content);

// A level's own HUD group (inactive): the level's bars, ticks and task line go in here.
engine::GameObject& buildLevelHudGroup(engine::Scene& scene, const GameplayHud& hud, int levelIndex);
