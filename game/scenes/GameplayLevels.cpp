/*
 * Turns each level definition of the content into a tree of scene objects under one common root.
 * For a level, the rules are copied to its model first, then come the HUD group, the yard and the
 * vehicles, and each vehicle built is noted in a list. The steps for several vehicles, for tasks
 * and for the cut scene read that list, so they must run after the vehicle loop. Bars, ticks and
 * the task card hang from the level's HUD group and take their places from the shared layout
 * constants.
 */
#include "game/scenes/GameplayLevels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/CutSceneCamera.h"
#include "game/level/LevelModel_Handler.h"
#include "game/level/LevelYard.h"
#include "game/level/ObjectiveTracker.h"
#include "game/level/ProgressNumber.h"
#include "game/level/TimerScript.h"
#include "game/scenes/SceneMeshes.h"
#include "game/scenes/SpriteNames.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"
#include "game/scenes/VehicleBuilder.h"
#include "game/scenes/YardBuilder.h"
#include "game/washing/EndGameDialogueScript.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/SubObjectController.h"

namespace {

// Row i starts at kBarTop + kBarPitch * i, so row 2 is at 20 + 104 = 124. The tallest item of a
// row is the label with 40, which leaves a gap of 12 to the next row.
constexpr float kBarTop = 20.0f;
constexpr float kBarPitch = 52.0f;
// Wide enough for the longest vehicle name on one line ("Compact hatchback 1"); the bar and tick follow it.
constexpr float kLabelWidth = 250.0f;
// The left margin of the label, its width and a gap of 5: 20 + 250 + 5 = 275. buildProgressBar
// repeats the margin of 20 as a literal, so the two have to change together.
constexpr float kBarLeft = 20.0f + kLabelWidth + 5.0f;
constexpr float kBarWidth = 300.0f;
// The task checklist: wide enough for a task on two small lines at most, and with four tasks still under a
// tenth of a 1280x720 screen, so the yard stays in view.
constexpr float kChecklistWidth = 440.0f;
constexpr float kTaskHeaderHeight = 36.0f;
constexpr float kTaskRowHeight = 38.0f;
const glm::vec2 kTopLeft{0.0f, 0.0f};

std::string typeName(const VehicleDef& type) { return type.displayName.empty() ? type.name : type.displayName; }

// The vehicle's object name, unique in its level.
std::string vehicleName(const LevelVehicleDef& v, const VehicleDef& type, std::size_t index) {
  // A role gives a fixed name, which stays unique only while a level has one vehicle of that role.
  // Without a role the place in the level, counted from one, tells vehicles apart: a type shown as
  // "Van" at index 1 becomes "Van 2".
  switch (v.role) {
    case VehicleRole::Car: return "Car";
    case VehicleRole::Bike: return "Bike";
    case VehicleRole::Cycle: return "Cycle";
    case VehicleRole::None: break;
  }
  return typeName(type) + " " + std::to_string(index + 1);
}

// What its progress bar says: the object name, without the number when no other vehicle of the level is
// of the same kind.
std::string barLabel(const LevelDef& def, const LevelVehicleDef& v, const VehicleDef& type, std::size_t index) {
  if (v.role != VehicleRole::None) return vehicleName(v, type, index);
  // The count includes v itself, so 1 means that no other vehicle shares its type. The number
  // shown otherwise is the place in the level, not among its kind: two vans at index 0 and 2 read
  // "Van 1" and "Van 3".
  const auto sameType = std::count_if(def.vehicles.begin(), def.vehicles.end(),
                                      [&v](const LevelVehicleDef& other) { return other.type == v.type; });
  return sameType == 1 ? typeName(type) : vehicleName(v, type, index);
}

// Returns the fill image, not the whole row, because that is what buildLevel hands to the vehicle
// through its placement. ProgressNumber refers to the same image, so the percentage and the bar
// have one source.
engine::Image& buildProgressBar(engine::Scene& scene, engine::GameObject& group, std::size_t index,
                                const std::string& label) {
  const float y = kBarTop + kBarPitch * static_cast<float>(index);
  const std::string n = std::to_string(index);
  // Right-aligned so a short name sits beside its bar.
  makeText(scene, group, "ProgressLabel" + n, label, kTopLeft, {20.0f, y}, {kLabelWidth, 40.0f}, 22.0f)
      .horizontalAlign = engine::HorizontalAlign::Right;
  // Opaque, so the yard behind the empty part never reads as progress.
  engine::Image& back = makeBox(scene, group, "ProgressBack" + n, kTopLeft, {kBarLeft, y + 3.0f}, {kBarWidth, 34.0f},
                                {0.1f, 0.12f, 0.16f, 1.0f});
  // A child of the back with the same size, so its offset of zero is the back's corner and a full
  // bar covers the back completely.
  engine::Image& fill = makeBox(scene, back.gameObject(), UiNames::ProgressBar + n, kTopLeft, {0.0f, 0.0f},
                                {kBarWidth, 34.0f}, {0.25f, 0.8f, 1.0f, 1.0f});
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.setFillAmount(0.0f);
  auto& number = back.gameObject().addComponent<ProgressNumber>();
  number.bar = fill;
  // Anchored to the middle of the bar's right edge and set 10 inwards, so the number ends at the
  // same place whether it has one digit or three.
  number.text = makeText(scene, back.gameObject(), "ProgressValue" + n, "0%", {1.0f, 0.5f}, {-10.0f, 0.0f},
                         {90.0f, 34.0f}, 22.0f);
  number.text->horizontalAlign = engine::HorizontalAlign::Right;
  number.text->bold = true;
  return fill;
}

engine::GameObject& buildTick(engine::Scene& scene, engine::GameObject& group, std::size_t index,
                              const std::string& name) {
  const float y = kBarTop + kBarPitch * static_cast<float>(index);
  // Ten past the right end of the bar: 275 + 300 + 10 = 585. With the offset of 2 and a height of
  // 36 its centre is at y + 20, the same as for the label (40 high) and the bar (3 + 17).
  engine::Image& tick = makeBox(scene, group, "Tick" + name, kTopLeft, {kBarLeft + kBarWidth + 10.0f, y + 2.0f},
                                {36.0f, 36.0f}, {0.2f, 0.85f, 0.3f, 1.0f});
  tick.sprite = SpriteNames::Tick;
  tick.gameObject().setActive(false);
  return tick.gameObject();
}

// What the later steps need to know of a finished vehicle. The name is the object name, which also
// goes into the name of its tick.
struct BuiltVehicle {
  engine::Ref<ParentObjectController> controller;
  std::string name;
  VehicleRole role = VehicleRole::None;
};

void buildMultiVehicleCheck(engine::Scene& scene, engine::GameObject& level, engine::GameObject& group,
                            const std::vector<BuiltVehicle>& vehicles) {
  engine::GameObject& object = scene.createObject("MultiVehicleCheck", &level);
  auto& check = object.addComponent<EndGameDialogueScript>();
  // The slots belong to roles and not to list positions: 0 is the car, 1 the bike, 2 the cycle.
  // Sizing the list first lets the loop fill them by index in whatever order the vehicles come.
  check.ticks.resize(3);
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    const BuiltVehicle& v = vehicles[i];
    engine::GameObject& tick = buildTick(scene, group, i, v.name);
    // Counts on one vehicle a role: a second car would take the place of the first in both carA
    // and slot 0.
    switch (v.role) {
      case VehicleRole::Car:
        check.carA = v.controller;
        check.ticks[0] = tick;
        break;
      case VehicleRole::Bike:
        check.bikeB = v.controller;
        check.ticks[1] = tick;
        break;
      case VehicleRole::Cycle:
        check.cycleC = v.controller;
        check.ticks[2] = tick;
        break;
      case VehicleRole::None: break;
    }
  }
}

// The result is null when the vehicle has no controller, when no object has that name, or when the
// object found is not a SubObjectController. buildObjectives leaves such names out of the task.
engine::Ref<SubObjectController> findPart(const BuiltVehicle& vehicle, const std::string& name) {
  if (!vehicle.controller) return nullptr;
  engine::GameObject* part = vehicle.controller->gameObject().findChild(name);
  return part ? part->getComponent<SubObjectController>() : nullptr;
}

// Each pass of the loop adds a marker to the model, a row to the card and a task to the tracker.
// The three belong together by their order, so a pass must not skip one of them.
void buildObjectives(engine::Scene& scene, engine::GameObject& level, engine::GameObject& group,
                     LevelModel_Handler& model, const LevelDef& def, const std::vector<BuiltVehicle>& vehicles) {
  auto& tracker = level.addComponent<ObjectiveTracker>();
  tracker.model = model;
  // One row below the last bar: with two vehicles the card starts at 20 + 2 * 52 = 124.
  const float y = kBarTop + kBarPitch * static_cast<float>(vehicles.size());
  // The checklist card under the bars: a title with the count, then one row a task, ticked when done.
  const auto count = static_cast<float>(def.objectivesForThisLevel.size());
  // Four tasks make it 36 + 4 + 4 * 38 = 192 high, and 440 x 192 is about 9 percent of a 1280x720
  // screen.
  engine::GameObject& card =
      makeBox(scene, group, "TaskCard", kTopLeft, {20.0f, y},
              {kChecklistWidth, kTaskHeaderHeight + 4.0f + kTaskRowHeight * count}, {0.1f, 0.14f, 0.22f, 0.88f})
          .gameObject();
  tracker.taskText = makeText(scene, card, "TaskText", "", kTopLeft, {12.0f, 4.0f}, {kChecklistWidth - 24.0f, 32.0f},
                              22.0f, {1.0f, 0.82f, 0.2f, 1.0f});
  tracker.taskText->bold = true;
  tracker.taskText->horizontalAlign = engine::HorizontalAlign::Left;
  for (std::size_t k = 0; k < def.objectivesForThisLevel.size(); ++k) {
    const ObjectiveDef& objective = def.objectivesForThisLevel[k];
    ObjectiveTracker::Task task{objective.text, {}, {}, {}};
    // Used when the task names no valid vehicle or none of its parts is found: the marker then
    // hovers over the origin.
    glm::vec3 markerAt{0.0f, 2.2f, 0.0f};
    // The sign is tested before the cast, since -1 would become a huge unsigned number. An index
    // outside the list leaves the task without parts.
    if (objective.vehicle >= 0 && static_cast<std::size_t>(objective.vehicle) < vehicles.size()) {
      const BuiltVehicle& vehicle = vehicles[static_cast<std::size_t>(objective.vehicle)];
      for (const std::string& partName : objective.parts) {
        if (auto part = findPart(vehicle, partName)) task.parts.push_back(part);
      }
      // The first part that was found carries the marker, so the order of names in objective.parts
      // decides where it stands. This is the part's position at build time; the marker is a child
      // of the level and not of the part.
      if (!task.parts.empty()) markerAt = task.parts.front()->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f);
    }
    engine::GameObject& marker = scene.createObject("Objective" + std::to_string(k), &level);
    marker.transform().setPosition(markerAt);
    addMesh(marker, engine::MeshShape::Cone, {0.35f, 0.5f, 0.35f}, {1.0f, 0.85f, 0.1f, 1.0f});
    // Half a turn about x puts the cone upside down above its target.
    marker.transform().setLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f)));
    model.objectivesForThisLevel.emplace_back(marker);

    // Counted from the top of the card, as tick and text are its children: row 2 is at 36 + 76 =
    // 112.
    const float rowY = kTaskHeaderHeight + kTaskRowHeight * static_cast<float>(k);
    const std::string n = std::to_string(k);
    engine::Image& tick = makeBox(scene, card, "TaskTick" + n, kTopLeft, {12.0f, rowY + 4.0f}, {26.0f, 26.0f},
                                  {0.2f, 0.85f, 0.3f, 1.0f});
    tick.sprite = SpriteNames::Tick;
    tick.gameObject().setActive(false);
    engine::Text& row = makeText(scene, card, "TaskRow" + n, std::to_string(k + 1) + ". " + objective.text, kTopLeft,
                                 {46.0f, rowY}, {kChecklistWidth - 56.0f, kTaskRowHeight - 2.0f}, 16.0f);
    row.horizontalAlign = engine::HorizontalAlign::Left;
    row.verticalAlign = engine::VerticalAlign::Top;
    // The tick and the text of the row are stored before the task is moved into the tracker,
    // because the local task must not be used after the move.
    task.tick = tick.gameObject();
    task.row = row;
    tracker.tasks.push_back(std::move(task));
  }
}

std::vector<glm::vec3> cutScenePath(const LevelDef& def) {
  if (!def.cutScenePath.empty()) return def.cutScenePath;
  // Circle the yard once, high enough to see every vehicle.
  std::vector<glm::vec3> path;
  // Along the longer side the circle stays just inside the ground: 40 x 20 gives a radius of 18
  // against a half length of 20. Across the shorter side it passes outside, at 18 against 10.
  const float radius = 0.45f * std::fmax(def.groundSize.x, def.groundSize.y);
  // Nine points for eight steps of 45 degrees, so the last point repeats the first and closes the
  // circle. Point 0 is at (0, 6, -radius), point 2 at (radius, 6, 0).
  for (int i = 0; i <= 8; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
    path.emplace_back(radius * std::sin(a), 6.0f, -radius * std::cos(a));
  }
  return path;
}

void buildCutScene(engine::Scene& scene, engine::GameObject& level, LevelModel_Handler& model, const LevelDef& def,
                   const GameplayWorld& world, const GameplayHud& hud, const std::vector<BuiltVehicle>& vehicles) {
  (void)scene;
  auto& camera = level.addComponent<CutSceneCamera>();
  for (const BuiltVehicle& v : vehicles) {
    if (v.controller) camera.vehicles.emplace_back(v.controller->gameObject());
  }
  camera.model = model;
  camera.camera = world.camera;
  camera.follow = world.follow;
  camera.path = cutScenePath(def);
  engine::Ref<CutSceneCamera> cameraRef(camera);
  engine::Ref<engine::GameObject> skip = hud.skipButton;
  // The listener runs long after this function has returned, so it holds references of its own and
  // tests each before use. The skip button belongs to the HUD shared by all levels, which is why
  // it has to be hidden again here.
  model.onCutSceneEndEvent.addSceneListener([cameraRef, skip] {
    if (cameraRef) cameraRef->finish();
    if (skip) skip->setActive(false);
  });
}

// The index must be below content.levels.size(). It also names the level object, picks the HUD
// group and is passed to each vehicle as its level number.
engine::GameObject& buildLevel(engine::Scene& scene, engine::GameObject& root, const GameContent& content,
                               std::size_t index, const GameplayWorld& world, const GameplayHud& hud) {
  const LevelDef& def = content.levels[index];
  engine::GameObject& level = scene.createObject(UiNames::Level + std::to_string(index), &root);
  auto& model = level.addComponent<LevelModel_Handler>();
  model.ShowPrimaryObjective = def.ShowPrimaryObjective;
  model.primaryObjective = def.primaryObjective;
  model.containsCutScene = def.containsCutScene;
  model.cutSceneDuration = def.cutSceneDuration;
  model.isTaskBasedLevel = def.isTaskBasedLevel;
  model.isTimeBasedLevel = def.isTimeBasedLevel;
  model.timeAloted = def.timeAloted;
  // Added whether or not the level is timed, so the model's reference is set in both cases.
  model.timerScript = level.addComponent<TimerScript>();
  // Without a spawn position in the content, the model's playerSpawnPos is left as it was. The
  // point is local to the level object.
  if (def.playerSpawnPos) {
    engine::GameObject& spawn = scene.createObject("SpawnPoint", &level);
    spawn.transform().setLocalPosition(*def.playerSpawnPos);
    model.playerSpawnPos = spawn;
  }

  // Needed before the vehicle loop, which puts the progress bars into it.
  engine::GameObject& group = buildLevelHudGroup(scene, hud, static_cast<int>(index));
  auto& yard = level.addComponent<LevelYard>();
  yard.hudGroup = group;
  yard.player = world.player;
  yard.halfSize = 0.5f * def.groundSize;
  buildYard(scene, level, def);

  std::vector<BuiltVehicle> vehicles;
  for (std::size_t j = 0; j < def.vehicles.size(); ++j) {
    const LevelVehicleDef& v = def.vehicles[j];
    const VehicleDef* type = content.findVehicleType(v.type);
    if (!type) continue;
    // A copy, because the type is shared by all vehicles and levels that use it. The level's dirt
    // colour replaces the type's own on the washable parts of this vehicle alone.
    VehicleDef dirtier = *type;
    if (v.dirtColour) {
      for (PartDef& part : dirtier.parts) {
        if (part.washable) part.dirtColour = *v.dirtColour;
      }
    }
    VehiclePlacement placement;
    placement.name = vehicleName(v, *type, j);
    placement.position = v.position;
    placement.yawDegrees = v.yaw;
    placement.canWin = v.canWin;
    placement.parent = &level;
    placement.sprayView = world.sprayView;
    placement.level = static_cast<int>(index);
    // The bar is made before the vehicle, since buildVehicle receives it with the placement.
    placement.progressBar = buildProgressBar(scene, group, j, barLabel(def, v, *type, j));
    ParentObjectController& controller = buildVehicle(scene, dirtier, placement);
    vehicles.push_back(BuiltVehicle{controller, placement.name, v.role});
  }
  if (def.isMultiVehicle()) buildMultiVehicleCheck(scene, level, group, vehicles);
  if (def.isTaskBasedLevel) buildObjectives(scene, level, group, model, def, vehicles);
  if (def.containsCutScene) buildCutScene(scene, level, model, def, world, hud, vehicles);
  // All levels stand in the same scene, so each one is switched off as soon as it is complete.
  level.setActive(false);
  return level;
}

}  // namespace

std::vector<engine::Ref<engine::GameObject>> buildGameplayLevels(engine::Scene& scene, const GameContent& content,
                                                                 const GameplayWorld& world, const GameplayHud& hud) {
  engine::GameObject& root = scene.createObject(UiNames::Levels);
  std::vector<engine::Ref<engine::GameObject>> levels;
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    // Entries are in content order, so an index into content.levels fits the result too. Content
    // without levels gives an empty list.
    levels.emplace_back(buildLevel(scene, root, content, i, world, hud));
  }
  return levels;
}
