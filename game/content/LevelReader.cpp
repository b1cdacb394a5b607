/*
 * Turns the "levels" array of the content document into LevelDef values, checking each value as it
 * goes. readLevels hands each element to readLevel, which reads a level's ground before the points
 * that must lie on it, and its vehicles before the objectives that refer to them by index. Vehicle
 * type names are resolved against the list passed in, so the types must be read first. A fault
 * throws ContentFault through the reader that holds the offending path, so no partly read level is
 * returned.
 */
#include <cmath>
#include <string>

#include "game/content/ContentReaders.h"

namespace {

// The objective panel holds the countdown in the first three levels, so a time limit there never runs.
constexpr std::size_t kFirstTimedLevel = 3;

// "none" is refused here although vehicleRoleName can spell it: a placement without a role leaves
// the key out. The function needs no return after fail(), which never returns.
VehicleRole readRole(const JsonReader& value) {
  const std::string s = value.string();
  if (s == "car") return VehicleRole::Car;
  if (s == "bike") return VehicleRole::Bike;
  if (s == "cycle") return VehicleRole::Cycle;
  value.fail("must be one of car, bike, cycle (not \"" + s + "\")");
}

// Trims the six decimals std::to_string writes, for use in messages: 12.5 goes from "12.500000" to
// "12.5", and 30 from "30.000000" to "30." and then "30". The decimal point stops the trimming, so
// the zeros of a whole number such as 100 survive.
std::string metres(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Fails unless the point stands on the level's ground.
void expectOnGround(const JsonReader& r, glm::vec3 p, glm::vec2 ground) {
  // The ground is centred on the origin, so each side reaches half its size: 30 x 30 m allows -15
  // to 15, edges included. ground.y is the extent along z; the height p.y is not checked.
  if (std::fabs(p.x) > ground.x * 0.5f || std::fabs(p.z) > ground.y * 0.5f) {
    r.fail("lies outside the ground (" + metres(ground.x) + " x " + metres(ground.y) + " m around the origin)");
  }
}

// Checks one placement on its own. Rules that depend on the other vehicles (canWin, role) wait for
// checkVehicleSet, and the ground check is made by readLevel, which knows the ground size.
LevelVehicleDef readPlacement(const JsonReader& r, const std::vector<VehicleDef>& types) {
  r.expectObject({"type", "position", "yaw", "canWin", "role", "dirtColour"});
  LevelVehicleDef v;
  const JsonReader type = r.at("type");
  v.type = type.string();
  bool known = false;
  for (const VehicleDef& t : types) known = known || t.name == v.type;
  if (!known) type.fail("no vehicle type named \"" + v.type + "\"");
  v.position = r.at("position").vec3();
  if (r.has("yaw")) v.yaw = r.at("yaw").number();
  v.canWin = r.boolean("canWin", false);
  if (r.has("role")) v.role = readRole(r.at("role"));
  // Left unset when the key is missing, which keeps "no override" distinct from any real colour.
  if (r.has("dirtColour")) v.dirtColour = r.at("dirtColour").colour();
  return v;
}

// One vehicle, or the car, the bike and the cycle whose summed progress ends the level.
void checkVehicleSet(const JsonReader& array, const std::vector<LevelVehicleDef>& vehicles) {
  if (vehicles.size() == 1) {
    const JsonReader only = array.at(std::size_t{0});
    // A lone vehicle with canWin hands its completion to a check that has no car, bike and cycle.
    if (vehicles[0].canWin) only.failAt("canWin", "must be false for a level's only vehicle");
    if (vehicles[0].role != VehicleRole::None) only.failAt("role", "is only for the car, bike and cycle of a three-vehicle level");
    return;
  }
  if (vehicles.size() != 3) array.fail("must hold one vehicle, or three (a car, a bike and a cycle)");
  // Indexed by the VehicleRole value. Slot 0 (None) stays unused because None is refused before
  // the lookup; three vehicles with three different remaining roles must then be one car, one bike
  // and one cycle.
  bool seen[4] = {false, false, false, false};
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    const JsonReader entry = array.at(i);
    if (!vehicles[i].canWin) entry.failAt("canWin", "must be true in a three-vehicle level");
    if (vehicles[i].role == VehicleRole::None) entry.failAt("role", "is required in a three-vehicle level");
    const auto k = static_cast<std::size_t>(vehicles[i].role);
    if (seen[k]) entry.failAt("role", std::string("the level already has a ") + vehicleRoleName(vehicles[i].role));
    seen[k] = true;
  }
}

// Accepts a bare string as shorthand for an objective with text only, which keeps vehicle at -1
// and parts empty. The level's vehicles must already be filled in, as the index is checked against
// them.
ObjectiveDef readObjective(const JsonReader& r, const LevelDef& level, const std::vector<VehicleDef>& types) {
  ObjectiveDef o;
  if (r.json().is_string()) {
    o.text = r.nonEmptyString();
    return o;
  }
  r.expectObject({"text", "vehicle", "parts"});
  o.text = r.at("text").nonEmptyString();
  if (r.has("vehicle")) {
    const JsonReader v = r.at("vehicle");
    o.vehicle = v.int32();
    // The sign is tested before the cast, since a negative index would become a huge unsigned
    // number. With three vehicles, 0 to 2 pass.
    if (o.vehicle < 0 || static_cast<std::size_t>(o.vehicle) >= level.vehicles.size()) {
      v.fail("must name one of the level's " + std::to_string(level.vehicles.size()) + " vehicles (0 to " +
             std::to_string(level.vehicles.size() - 1) + ")");
    }
  }
  if (r.has("parts")) {
    const JsonReader parts = r.at("parts");
    const std::size_t n = parts.arraySize();
    if (n > 0 && o.vehicle < 0) parts.fail("needs a vehicle to belong to");
    // Stays null only when no vehicle was given. The check above then guarantees an empty parts
    // list, so the loop that dereferences it does not run. Otherwise a match exists, because
    // readPlacement refused unknown type names.
    const VehicleDef* type = nullptr;
    for (const VehicleDef& t : types) {
      if (o.vehicle >= 0 && t.name == level.vehicles[static_cast<std::size_t>(o.vehicle)].type) type = &t;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const JsonReader p = parts.at(i);
      std::string name = p.nonEmptyString();
      const PartDef* part = nullptr;
      for (const PartDef& candidate : type->parts) {
        if (candidate.name == name) part = &candidate;
      }
      if (!part) p.fail("vehicle type \"" + type->name + "\" has no part named \"" + name + "\"");
      if (!part->washable) p.fail("part \"" + name + "\" is not washable, so it can never be clean");
      o.parts.push_back(std::move(name));
    }
  }
  return o;
}

LevelDef readLevel(const JsonReader& r, std::size_t index, const std::vector<VehicleDef>& types) {
  r.expectObject({"name", "playerSpawnPos", "timeAloted", "primaryObjective", "ShowPrimaryObjective",
                  "containsCutScene", "cutSceneDuration", "cutScenePath", "isTaskBasedLevel",
                  "objectivesForThisLevel", "vehicles", "props", "groundSize", "groundColour"});
  LevelDef level;
  level.name = r.at("name").nonEmptyString();
  // Must come before the spawn point and the vehicles, which are checked against this size or its
  // default.
  if (r.has("groundSize")) level.groundSize = r.at("groundSize").positiveVec2();
  level.groundColour = r.colour("groundColour", level.groundColour);
  if (r.has("playerSpawnPos")) {
    const JsonReader spawn = r.at("playerSpawnPos");
    level.playerSpawnPos = spawn.vec3();
    expectOnGround(spawn, *level.playerSpawnPos, level.groundSize);
  }

  level.timeAloted = r.nonNegative("timeAloted", 0.0f);
  // The index counts from 0, so levels 0, 1 and 2 are refused a limit and index 3 is the first
  // that may have one.
  if (level.timeAloted > 0.0f && index < kFirstTimedLevel) {
    r.failAt("timeAloted", "must be 0 in the first three levels (their countdown is held)");
  }
  // Not a key of its own: expectObject refuses "isTimeBasedLevel" in the content, so the flag
  // cannot disagree with the time.
  level.isTimeBasedLevel = level.timeAloted > 0.0f;

  level.primaryObjective = r.at("primaryObjective").string();
  level.ShowPrimaryObjective = r.boolean("ShowPrimaryObjective", true);

  level.containsCutScene = r.boolean("containsCutScene", false);
  // Two minutes at most: a longer one only holds the player away from the level.
  if (r.has("cutSceneDuration")) level.cutSceneDuration = r.at("cutSceneDuration").numberIn(0.0f, 120.0f);
  if (level.containsCutScene && !(level.cutSceneDuration > 0.0f)) {
    // Without a length the skip button and the end of the cut scene would come at once.
    r.failAt("cutSceneDuration", "must be greater than 0 when containsCutScene is set");
  }
  if (r.has("cutScenePath")) {
    const JsonReader path = r.at("cutScenePath");
    const std::size_t n = path.arraySize();
    // An empty path is allowed and means no waypoints; a single point gives the camera nowhere to
    // move.
    if (n == 1) path.fail("needs at least two points");
    for (std::size_t i = 0; i < n; ++i) level.cutScenePath.push_back(path.at(i).vec3());
  }

  const JsonReader vehicles = r.at("vehicles");
  const std::size_t nv = vehicles.nonEmptyArraySize();
  for (std::size_t i = 0; i < nv; ++i) {
    LevelVehicleDef v = readPlacement(vehicles.at(i), types);
    // The position is fetched again only for its path, so that a fault names this vehicle's
    // "position".
    expectOnGround(vehicles.at(i).at("position"), v.position, level.groundSize);
    level.vehicles.push_back(std::move(v));
  }
  checkVehicleSet(vehicles, level.vehicles);

  level.isTaskBasedLevel = r.boolean("isTaskBasedLevel", false);
  if (r.has("objectivesForThisLevel")) {
    const JsonReader list = r.at("objectivesForThisLevel");
    const std::size_t n = list.arraySize();
    if (n > 0 && !level.isTaskBasedLevel) list.fail("is only used when isTaskBasedLevel is set");
    // Runs after the vehicles are read and checked, because readObjective looks up level.vehicles
    // by index.
    for (std::size_t i = 0; i < n; ++i) level.objectivesForThisLevel.push_back(readObjective(list.at(i), level, types));
  }

  if (r.has("props")) {
    const JsonReader props = r.at("props");
    const std::size_t n = props.arraySize();
    for (std::size_t i = 0; i < n; ++i) {
      const JsonReader p = props.at(i);
      p.expectObject({"name", "shape", "size", "position", "yaw", "colour", "solid", "style"});
      PropDef prop;
      prop.name = p.at("name").nonEmptyString();
      if (p.has("shape")) prop.shape = readPartShape(p.at("shape"));
      prop.size = p.at("size").positiveVec3();
      prop.position = p.at("position").vec3();
      if (p.has("yaw")) prop.yaw = p.at("yaw").number();
      prop.colour = p.colour("colour", prop.colour);
      prop.solid = p.boolean("solid", true);
      prop.style = p.string("style", "");
      // An empty style counts the same as a missing one: a plain prop.
      if (!prop.style.empty() && prop.style != "fence" && prop.style != "roof") {
        p.at("style").fail("must be \"fence\" or \"roof\"");
      }
      level.props.push_back(std::move(prop));
    }
  }
  return level;
}

}  // namespace

// The array position is passed on as the level index, which decides whether a time limit is
// allowed, so reordering levels in the content can turn a valid one into a fault.
std::vector<LevelDef> readLevels(const JsonReader& array, const std::vector<VehicleDef>& types) {
  std::vector<LevelDef> levels;
  const std::size_t n = array.nonEmptyArraySize();
  for (std::size_t i = 0; i < n; ++i) levels.push_back(readLevel(array.at(i), i, types));
  return levels;
}
