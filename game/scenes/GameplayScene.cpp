/*
 * Assembles the gameplay scene and connects its parts. The order follows from what each step
 * takes: the HUD needs the controller, the levels need both world and HUD, and the work HUD comes
 * after them. Once everything exists, the references are copied into the controller and the
 * objective panel is given its script, its texts and its button.
 */
#include "game/scenes/GameplayScene.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/FireButton.h"
#include "engine/ui/Text.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/level/OkButtonObjective.h"
#include "game/level/StringLoop.h"
#include "game/washing/PlayerFire.h"
#include "game/scenes/GameplayHud.h"
#include "game/scenes/GameplayLevels.h"
#include "game/scenes/GameplayWorld.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"
#include "game/scenes/WorkHud.h"
#include "game/state/PrefKeys.h"

void buildGameplayScene(engine::Scene& scene, const GameContent& content) {
  buildRunSingletons(scene, content);

  // The controller is the first script of the scene, so its first frame comes before the objective
  // panel's and the panel sees the stored level.
  engine::GameObject& controllerObject = scene.createObject(UiNames::GameplayController);
  auto& controller = controllerObject.addComponent<GameplayScript_Handler>();

  GameplayWorld world = buildGameplayWorld(scene, content);
  GameplayHud hud = buildGameplayHud(scene, controller, content);
  std::vector<engine::Ref<engine::GameObject>> levels = buildGameplayLevels(scene, content, world, hud);
  buildWorkHud(scene, hud, world);

  controller.Player_Controller = world.player;
  controller.joystick = hud.joystick;
  controller.FireButton = hud.fireButton;
  // FIRE shows whether the selected gun sprays, so a toggled stream keeps it lit.
  if (auto* fire = hud.fireButton->getComponent<engine::FireButton>()) {
    // Every gun is listed, since which one is in use is not known while the scene is being built.
    for (const engine::Ref<engine::GameObject>& gun : world.guns) {
      if (auto* sprayer = gun->getComponent<PlayerFire>()) fire->shows.push_back(sprayer->waterparticle);
    }
  }
  // In the order of the store items, as buildPlayer adds them, so gun i belongs to store item i.
  controller.Guns = world.guns;
  controller.objDialoug = hud.objDialog;
  controller.objText = hud.objDialogText;
  controller.gpButtons = hud.gpButtons;
  controller.loadingScreenDisplayTime = content.loadingScreenDisplayTime;
  controller.pauseScreen = hud.pausePanel;
  controller.failedScreen = hud.failedPanel;
  controller.completeScreen = hud.completePanel;
  controller.levelRewardText = hud.levelRewardText;
  controller.rateUsPopup = hud.rateUsPopup;
  controller.Levels = levels;
  controller.skipCutScene = hud.skipButton;
  controller.totalCoinsEarned = hud.totalCoinsText;
  controller.timerObj = hud.timerObj;
  controller.timerText = hud.timerText;
  controller.env = world.env;
  controller.objectivePanel = hud.objectivePanel;
  controller.storePagePrefix = content.links.storePagePrefix;

  // The script sits on the very panel it is given as Objective.
  auto& objective = hud.objectivePanel->addComponent<OkButtonObjective>();
  objective.Objective = hud.objectivePanel;
  objective.ObjectiveText = hud.objectiveText;
  objective.ObjectiveTexts = content.ObjectiveTexts;
  objective.Timer = hud.timerObj;
  // Over the task, the name of the level being loaded types itself out; the tip is the controller's dialog.
  const int stored = scene.engine().prefs().getInt(PrefKeys::SelectedLevel, 0);
  // Nothing stored counts as level 0. With five levels 0 to 4 pass, while -1 or 5 adds no
  // StringLoop at all. The sign is tested first because the cast would turn -1 into a huge number.
  if (stored >= 0 && static_cast<std::size_t>(stored) < content.levels.size()) {
    auto& typer = hud.objectiveStoryText->gameObject().addComponent<StringLoop>();
    typer._String = content.levels[static_cast<std::size_t>(stored)].name;
    typer._text = hud.objectiveStoryText;
  }
  // Without the button object or its Button component nothing is bound. The operation is given as
  // a string, so renaming it means changing it here as well.
  if (engine::GameObject* ok = hud.objectivePanel->findChild(UiNames::OkButton)) {
    if (auto* button = ok->getComponent<engine::Button>()) bindOperation(*button, objective, "OkButtonClick");
  }
}
