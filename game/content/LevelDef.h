#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/content/VehicleDef.h"

// Which vehicle of a car-bike-cycle level a placement is (EndGameDialogueScript's carA, bikeB, cycleC).
enum class VehicleRole { None, Car, Bike, Cycle };

// One vehicle placed in a level's yard.
struct LevelVehicleDef {
  // Name of an entry of GameContent::vehicleTypes.
  std::string type;
  // Ground point of the vehicle in the yard, metres.
  glm::vec3 position{0.0f, 0.0f, 0.0f};
  // Turn about y in degrees; 0 faces +z.
  float yaw = 0.0f;
  // Set on the three vehicles of a car-bike-cycle level, whose completion the multi-vehicle check decides.
  bool canWin = false;
  // Car, bike or cycle in a car-bike-cycle level (each exactly once there); None elsewhere.
  VehicleRole role = VehicleRole::None;
  // Replaces the dirt colour of every washable part of this vehicle (a dirtier copy of a type).
  std::optional<glm::vec4> dirtColour;
};

// A static piece of the yard (fence, house, tree): shown on the desktop, and a solid obstacle if `solid`.
struct PropDef {
  // Name of the prop's scene object, e.g. "Fence North".
  std::string name;
  // Box, cylinder or sphere (see PartShape for what `size` means).
  PartShape shape = PartShape::Box;
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  // Centre of the prop in the yard, metres (a 2 m high box standing on the ground has y = 1).
  glm::vec3 position{0.0f, 0.5f, 0.0f};
  // Turn about y in degrees.
  float yaw = 0.0f;
  glm::vec4 colour{0.6f, 0.6f, 0.6f, 1.0f};
  // Blocks the player's walk.
  bool solid = true;
  // How a box prop looks: "fence" (posts and rails along its length), "roof" (a ridge along its length),
  // empty for a plain rounded box. The collider is the box either way.
  std::string style;
};

// One objective of a task-based level.
struct ObjectiveDef {
  // Shown (typed out) in the objective list, e.g. "Wash the wheels".
  std::string text;
  // Index into the level's vehicles whose parts make up this task; -1 when the task names no parts.
  int vehicle = -1;
  // Part names of that vehicle that must be clean for the task to count as done; empty with vehicle -1.
  std::vector<std::string> parts;
};

// One level (a LevelModel_Handler and its yard). Defaults are those of an untimed single-vehicle level.
struct LevelDef {
  // Shown on the level button and in logs, e.g. "Muddy Monday".
  std::string name;
  // Where the player starts; no value leaves the player where the scene put it.
  std::optional<glm::vec3> playerSpawnPos;
  // Seconds of the countdown; 0 = not time-limited. Always 0 in the first three levels (their countdown is held).
  float timeAloted = 0.0f;
  // Derived: timeAloted > 0.
  bool isTimeBasedLevel = false;
  // Text of the controller's objective dialog.
  std::string primaryObjective;
  // Show the primary objective after the intro when there is no cut scene.
  bool ShowPrimaryObjective = true;
  // A cut scene opens the level; the skip button shows after half of it.
  bool containsCutScene = false;
  // Seconds, above 0 when containsCutScene. About 6.
  float cutSceneDuration = 0.0f;
  // Camera waypoints of the cut scene, spread evenly over its duration; empty lets the game circle the yard.
  std::vector<glm::vec3> cutScenePath;
  // The level completes through its objectives.
  bool isTaskBasedLevel = false;
  // The objectives in order (objectivesForThisLevel); only used when isTaskBasedLevel.
  std::vector<ObjectiveDef> objectivesForThisLevel;
  // One vehicle, or exactly three (car, bike, cycle) with canWin set.
  std::vector<LevelVehicleDef> vehicles;
  // Static scenery of the yard.
  std::vector<PropDef> props;
  // Walkable ground, metres along x and z, centred on the origin.
  glm::vec2 groundSize{30.0f, 30.0f};
  glm::vec4 groundColour{0.42f, 0.55f, 0.33f, 1.0f};

  // True for a car-bike-cycle level.
  bool isMultiVehicle() const { return vehicles.size() > 1; }
};

// The role as content spells it: "none", "car", "bike" or "cycle".
const char* vehicleRoleName(VehicleRole role);
