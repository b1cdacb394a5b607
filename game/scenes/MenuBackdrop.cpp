/*
 * Builds a small 3D stage behind the main menu and turns its vehicle while the menu is on show.
 * The script sits on the root object and everything visible, camera included, hangs under the
 * child `world`. That split matters: LateUpdate switches `world` off and on, and must itself keep
 * running to switch it on again.
 */
#include "game/scenes/MenuBackdrop.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "game/scenes/GameplayLevels.h"
#include "game/scenes/VehicleBuilder.h"
#include "game/scenes/YardBuilder.h"

void MenuBackdrop::LateUpdate() {
  engine::GameObject* menu = mainMenu.get();
  // Checks the whole parent chain, so hiding the canvas above the menu hides the backdrop too; a
  // lost menu reference counts as hidden.
  const bool shown = menu && menu->activeInHierarchy();
  if (engine::GameObject* w = world.get(); w && w->activeSelf() != shown) w->setActive(shown);
  if (!shown) return;
  yaw_ += kDegreesPerSecond * time().deltaTime();
  // At 12 degrees a second a turn takes 30 seconds; wrapping keeps the angle small. The angle
  // holds while hidden and resumes from there.
  if (yaw_ >= 360.0f) yaw_ -= 360.0f;
  if (engine::GameObject* t = turntable.get()) t->transform().setLocalYaw(yaw_);
}

MenuBackdrop& buildMenuBackdrop(engine::Scene& scene, const GameContent& content, engine::GameObject& mainMenu) {
  engine::GameObject& root = scene.createObject("MenuBackdrop");
  auto& backdrop = root.addComponent<MenuBackdrop>();
  backdrop.mainMenu = mainMenu;
  engine::GameObject& world = scene.createObject("MenuBackdropWorld", &root);
  backdrop.world = world;

  engine::GameObject& turntable = scene.createObject("MenuTurntable", &world);
  backdrop.turntable = turntable;
  if (!content.levels.empty()) {
    const LevelDef& first = content.levels.front();
    buildYard(scene, world, first);
    if (!first.vehicles.empty()) {
      // An unknown vehicle type leaves the turntable empty, while the yard, light and camera are
      // still built.
      if (const VehicleDef* type = content.findVehicleType(first.vehicles.front().type)) {
        VehiclePlacement placement;
        placement.name = "MenuVehicle";
        placement.parent = &turntable;
        buildVehicle(scene, *type, placement);
      }
    }
  }
  engine::GameObject& sun = scene.createObject("MenuSun", &world);
  sun.addComponent<engine::Light>();
  sun.transform().setPosition({8.0f, 20.0f, -12.0f});
  sun.transform().lookAt({0.0f, 0.0f, 0.0f});

  engine::GameObject& camera = scene.createObject("MenuCamera", &world);
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();
  camera.transform().setPosition({0.0f, 3.4f, -8.5f});
  camera.transform().lookAt({0.0f, 0.2f, 0.0f});
  return backdrop;
}
