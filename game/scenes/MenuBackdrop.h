#pragma once

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "game/content/GameContent.h"

// Behind the main menu: the first level's yard with its vehicle on a slow turntable, seen by a camera of
// its own. Shown only while the main menu panel is, so the store's camera has the screen to itself.
class MenuBackdrop : public engine::Script {
 public:
  static constexpr float kDegreesPerSecond = 12.0f;

  // The yard, the vehicle, the light and the camera.
  engine::Ref<engine::GameObject> world;
  engine::Ref<engine::GameObject> turntable;
  engine::Ref<engine::GameObject> mainMenu;

  void LateUpdate() override;

 private:
  float yaw_ = 200.0f;
};

// Builds the backdrop as a root of the menu scene.
MenuBackdrop& buildMenuBackdrop(engine::Scene& scene, const GameContent& content, engine::GameObject& mainMenu);
