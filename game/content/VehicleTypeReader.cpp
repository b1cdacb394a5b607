/*
 * Turns the JSON list of vehicle types into VehicleDef values, checking the content as it reads.
 * Control runs from readVehicleTypes down through readVehicleType to readPart and readGrime, and
 * what they build is handed back by value, so no state is shared. A broken rule is reported
 * through fail on the JSON value concerned, so the message belongs to the entry that caused it.
 * Optional keys that are absent keep the defaults set in the structs.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/content/ContentReaders.h"

namespace {

// The jet leaves the gun level, 1.5 m above the ground, and only falls from there: a washable part must
// come down to about that height or no water can reach it.
constexpr float kHighestReachableLowPoint = 1.4f;

// Lowest point of the part's box, after its rotation, relative to the vehicle's ground point.
float lowestPoint(const PartDef& part) {
  // Turns the eight corners of the part's box and keeps the smallest height. With size (2, 0.5,
  // 1), offset y 1.5 and 90 degrees about z, the 2 m side stands upright, so the result is 1.5 - 1
  // = 0.5.
  const glm::quat turn(glm::radians(part.rotation));
  float lowest = part.offset.y;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the index choose the sign on x, y and z: corner 5 is +x, -y, +z.
    const glm::vec3 c((corner & 1 ? 0.5f : -0.5f) * part.size.x, (corner & 2 ? 0.5f : -0.5f) * part.size.y,
                      (corner & 4 ? 0.5f : -0.5f) * part.size.z);
    lowest = std::min(lowest, part.offset.y + (turn * c).y);
  }
  return lowest;
}

// Two decimals for error messages: 1.4 becomes "1.40".
std::string metres(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

void readPartLooks(const JsonReader& r, PartDef& part) {
  if (r.has("windows")) {
    const JsonReader sides = r.at("windows");
    for (std::size_t i = 0; i < sides.arraySize(); ++i) {
      const std::string side = sides.at(i).string();
      if (side != "left" && side != "right" && side != "front" && side != "back") {
        sides.at(i).fail("must be \"left\", \"right\", \"front\" or \"back\"");
      }
      part.windows.push_back(side);
    }
  }
  part.lamps = r.string("lamps", "");
  // The default is empty, so a value that fails here came from the content and r.at can find its
  // key. The checks on panes and door rely on the same thing.
  if (!part.lamps.empty() && part.lamps != "head" && part.lamps != "tail") r.at("lamps").fail("must be \"head\" or \"tail\"");
  if (r.has("taper")) {
    const JsonReader taper = r.at("taper");
    if (taper.arraySize() != 2) taper.fail("must be [x, z]");
    part.taper = {taper.at(std::size_t{0}).numberIn(0.0f, 0.9f), taper.at(std::size_t{1}).numberIn(0.0f, 0.9f)};
  }
  part.panes = r.nonNegativeInt32("panes", 0);
  if (part.panes > 16) r.at("panes").fail("must be 16 or fewer");
  part.door = r.string("door", "");
  if (!part.door.empty() && part.door != "left" && part.door != "right") r.at("door").fail("must be \"left\" or \"right\"");
  part.grille = r.boolean("grille", false);
  // Read only when the key is there, so a part without one keeps an empty optional; the white
  // passed here is just the fallback argument.
  if (r.has("stripe")) part.stripe = r.colour("stripe", glm::vec4(1.0f));
}

PartDef readPart(const JsonReader& r) {
  // This list also holds the keys that readPartLooks reads; a new key has to be added here as
  // well.
  r.expectObject({"name", "shape", "size", "offset", "rotation", "cleanColour", "dirtColour", "washable", "windows",
                  "lamps", "taper", "panes", "door", "grille", "stripe"});
  PartDef part;
  part.name = r.at("name").nonEmptyString();
  part.shape = readPartShape(r.at("shape"));
  part.size = r.at("size").positiveVec3();
  if (r.has("offset")) part.offset = r.at("offset").vec3();
  if (r.has("rotation")) part.rotation = r.at("rotation").vec3();
  part.cleanColour = r.colour("cleanColour", part.cleanColour);
  part.dirtColour = r.colour("dirtColour", part.dirtColour);
  part.washable = r.boolean("washable", part.washable);
  readPartLooks(r, part);
  // Needs size, offset, rotation and washable, so it comes after them. An unrotated part 0.8 m
  // high centred at 1.8 m starts at 1.4 and passes; at 0.6 m high it starts at 1.5 and fails. The
  // small margin absorbs float rounding.
  if (part.washable && lowestPoint(part) > kHighestReachableLowPoint + 1e-4f) {
    r.fail("a washable part must come down to " + metres(kHighestReachableLowPoint) + " m or lower (this one starts at " +
           metres(lowestPoint(part)) + " m), or the jet cannot reach it");
  }
  return part;
}

// The sum is tested after defaults are filled in: mud 0 alone still leaves 0.3 + 0.4 and passes.
GrimeLook readGrime(const JsonReader& r) {
  r.expectObject({"mud", "streaks", "dust", "seed"});
  GrimeLook look;
  if (r.has("mud")) look.mud = r.at("mud").numberIn(0.0f, 1.0f);
  if (r.has("streaks")) look.streaks = r.at("streaks").numberIn(0.0f, 1.0f);
  if (r.has("dust")) look.dust = r.at("dust").numberIn(0.0f, 1.0f);
  look.seed = r.nonNegativeInt32("seed", look.seed);
  // All three at 0 would draw no dirt at all while the part still counts as dirty.
  if (look.mud + look.streaks + look.dust < 0.05f) r.fail("mud, streaks and dust must not all be 0");
  return look;
}

VehicleDef readVehicleType(const JsonReader& r) {
  r.expectObject({"name", "displayName", "parts", "grime"});
  VehicleDef type;
  type.name = r.at("name").nonEmptyString();
  type.displayName = r.string("displayName", type.name);
  const JsonReader parts = r.at("parts");
  const std::size_t n = parts.nonEmptyArraySize();
  bool anyWashable = false;
  for (std::size_t i = 0; i < n; ++i) {
    PartDef part = readPart(parts.at(i));
    for (const PartDef& earlier : type.parts) {
      // Objectives refer to parts by name, so a name must say which part it means.
      if (earlier.name == part.name) parts.at(i).at("name").fail("\"" + part.name + "\" is used twice in this vehicle");
    }
    anyWashable = anyWashable || part.washable;
    type.parts.push_back(std::move(part));
  }
  // A vehicle with nothing to wash would never make progress, so its level could never end.
  if (!anyWashable) parts.fail("needs at least one washable part");
  if (r.has("grime")) type.grime = readGrime(r.at("grime"));
  return type;
}

}  // namespace

// Matching is exact, so "Box" is refused. There is no return after fail, so fail must not come
// back.
PartShape readPartShape(const JsonReader& value) {
  const std::string s = value.string();
  if (s == "box") return PartShape::Box;
  if (s == "cylinder") return PartShape::Cylinder;
  if (s == "sphere") return PartShape::Sphere;
  if (s == "wheel") return PartShape::Wheel;
  value.fail("must be one of box, cylinder, sphere, wheel (not \"" + s + "\")");
}

std::vector<VehicleDef> readVehicleTypes(const JsonReader& array) {
  std::vector<VehicleDef> types;
  const std::size_t n = array.nonEmptyArraySize();
  for (std::size_t i = 0; i < n; ++i) {
    VehicleDef type = readVehicleType(array.at(i));
    for (std::size_t j = 0; j < types.size(); ++j) {
      if (types[j].name == type.name) {
        // One type is pushed per array element, in order, so index j in types is also the earlier
        // entry's index in the array.
        array.at(i).at("name").fail("\"" + type.name + "\" is already used by " + array.at(j).path());
      }
    }
    types.push_back(std::move(type));
  }
  return types;
}
