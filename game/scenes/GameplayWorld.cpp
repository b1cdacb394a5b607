/*
 * Creates what is independent of the single level: the backdrop and sun, the player with body and
 * guns, and the main camera. The player has to come before the camera, whose start position,
 * follow target and movement script all refer to it. SprayView and ViewRelativeMove are given the
 * same FollowCamera, so both work from one view.
 */
#include "game/scenes/GameplayWorld.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/SprayView.h"
#include "game/player/ViewRelativeMove.h"
#include "game/player/WalkCycle.h"
#include "game/scenes/GunModel.h"
#include "game/scenes/PlayerFigure.h"
#include "game/scenes/SceneMeshes.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/VehicleBuilder.h"
#include "game/washing/PlayerFire.h"

namespace {

// Lifetime of a water particle, seconds; the jet's speed follows the item's reach.
constexpr float kJetLifetime = 0.9f;

engine::GameObject& buildGun(engine::Scene& scene, engine::GameObject& holder, const StoreItemDef& item, int index) {
  engine::GameObject& gun = scene.createObject("Gun" + std::to_string(index), &holder);
  addGunModel(scene, gun, {0.12f, 0.16f, 0.55f}, item.colour);
  if (item.kind == StoreItemKind::Character) {
    // A character item brings its own outfit: a vest and a cap in its colour over the figure's own (the
    // gun sits at kFigureGunAt in the figure's frame).
    engine::GameObject& vest = scene.createObject("Outfit" + std::to_string(index), &gun);
    // The outfit is a child of the gun, so it appears and disappears with it. Subtracting the
    // gun's place turns a point 1.2 above the figure's origin into the gun's own frame.
    vest.transform().setLocalPosition(glm::vec3(0.0f, 1.2f, 0.0f) - kFigureGunAt);
    addMesh(vest, roundedBox({0.47f, 0.5f, 0.29f}, {0.1f, 0.05f}), item.colour);
    addMeshPart(scene, vest, "Cap", engine::MeshShape::Sphere, {0.0f, 0.57f, -0.01f}, {0.32f, 0.21f, 0.32f},
                item.colour);
  }
  WaterStreamSettings stream;
  stream.lifetime = kJetLifetime;
  // Speed times lifetime gives back the reach, leaving gravity aside: a range of 9 needs 9 / 0.9 =
  // 10 per second. A range below 1, zero included, counts as 1, so the jet still leaves the gun at
  // about 1.1 per second.
  stream.speed = std::max(item.jetRange, 1.0f) / kJetLifetime;
  stream.spreadDegrees = item.jetSpreadDegrees;
  stream.brushRadius = item.brushRadius;
  engine::GameObject& water = buildWaterStream(scene, gun, stream);
  gun.addComponent<PlayerFire>().waterparticle = water;
  gun.setActive(false);
  return gun;
}

engine::GameObject& buildPlayer(engine::Scene& scene, const GameContent& content, GameplayWorld& world) {
  engine::GameObject& player = scene.createObject(UiNames::Player);
  auto& motor = player.addComponent<engine::CharacterMotor>();
  motor.setSpeed(content.player.walkSpeed);
  motor.setTurnSpeed(content.player.turnSpeed);
  engine::GameObject& body = buildPlayerFigure(scene, player, "PlayerBody", {0.95f, 0.55f, 0.2f, 1.0f});
  auto& walk = body.addComponent<WalkCycle>();
  walk.motor = motor;
  // The legs are found by name, so these strings must match the ones buildPlayerFigure gives them.
  walk.legLeft = body.findChild("LegLeft");
  walk.legRight = body.findChild("LegRight");
  engine::GameObject& holder = scene.createObject(UiNames::Guns, &player);
  // All guns share this holder, so changing the gun does not change the height the jet starts
  // from.
  holder.transform().setLocalPosition({0.0f, kGunHeight, 0.3f});
  for (std::size_t i = 0; i < content.storeItems.size(); ++i) {
    // One gun for each store item and in the same order, which lets an item's index serve as the
    // gun's index.
    world.guns.emplace_back(buildGun(scene, holder, content.storeItems[i], static_cast<int>(i)));
  }
  return player;
}

}  // namespace

GameplayWorld buildGameplayWorld(engine::Scene& scene, const GameContent& content) {
  GameplayWorld world;
  engine::GameObject& env = scene.createObject("Environment");
  engine::GameObject& backdrop = scene.createObject("Backdrop", &env);
  // Slightly below zero, so that a surface laid at height 0 covers it without flicker.
  backdrop.transform().setLocalPosition({0.0f, -0.02f, 0.0f});
  addMesh(backdrop, engine::MeshShape::Plane, {120.0f, 0.0f, 120.0f}, {0.3f, 0.42f, 0.26f, 1.0f});
  engine::GameObject& sun = scene.createObject("Directional Light", &env);
  sun.addComponent<engine::Light>();
  sun.transform().setPosition({10.0f, 20.0f, -10.0f});
  // Must follow setPosition: the direction of the light is the line from that position to the
  // origin.
  sun.transform().lookAt({0.0f, 0.0f, 0.0f});
  // The controller switches the environment on at its first frame.
  env.setActive(false);
  world.env = env;

  engine::GameObject& player = buildPlayer(scene, content, world);
  world.player = player;

  engine::GameObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();
  auto& follow = camera.addComponent<engine::FollowCamera>();
  follow.target = player;
  // Starts behind and above the player at the follow distance, so the view does not have to travel
  // there from the origin.
  camera.transform().setPosition(player.transform().position() + glm::vec3(0.0f, follow.headHeight + 1.0f, -follow.distance));
  auto& sprayView = camera.addComponent<SprayView>();
  sprayView.follow = follow;
  auto& moveWithView = camera.addComponent<ViewRelativeMove>();
  moveWithView.follow = follow;
  // Present because buildPlayer has added it; the body's WalkCycle refers to the same motor.
  moveWithView.motor = player.getComponent<engine::CharacterMotor>();
  world.camera = camera;
  world.follow = follow;
  world.sprayView = sprayView;
  return world;
}
