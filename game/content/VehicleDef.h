#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// Shape of a vehicle part or a yard prop; the same shape is its collider.
//   box:      size = full extents (x, y, z)
//   cylinder: axis along the part's y; size = (diameter x, height y, diameter z)
//   sphere:   an ellipsoid; size = full extents (x, y, z)
//   wheel:    a cylinder lying on its side, axle along the part's x; size = (width x, diameter y, diameter z)
enum class PartShape { Box, Cylinder, Sphere, Wheel };

// One dirty part of a vehicle, with its collider. Metres, y up, the vehicle's front along +z.
struct PartDef {
  // Unique within its vehicle type, e.g. "hood"; names the part's scene object.
  std::string name;
  PartShape shape = PartShape::Box;
  // Extents in metres, every component above 0 (meaning per shape: see PartShape).
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  // Centre of the part relative to the vehicle's root (its ground point under the middle).
  glm::vec3 offset{0.0f, 0.0f, 0.0f};
  // Euler angles in degrees (x, then y, then z), relative to the vehicle. Usually 0.
  glm::vec3 rotation{0.0f, 0.0f, 0.0f};
  // Paint under the dirt (rgba, each in [0, 1]).
  glm::vec4 cleanColour{0.8f, 0.8f, 0.8f, 1.0f};
  // Dirt layer (rgba); its alpha is the dirt's starting alpha, normally 1.
  glm::vec4 dirtColour{0.36f, 0.27f, 0.17f, 1.0f};
  // False for plain decoration (glass, tyres): no dirt, no progress; such a part still blocks water.
  // A washable part comes down to 1.4 m or lower: the jet leaves the gun level at 1.5 m and only falls.
  bool washable = true;
  // How the part looks, not how it washes: the sides that carry windows ("left", "right", "front", "back"),
  // lamps on its front ("head") or back ("tail"), and how much its top narrows (x, z fractions).
  std::vector<std::string> windows;
  std::string lamps;
  glm::vec2 taper{0.0f};
  // More dressing: a glass part split into this many panes by dark frames (0: one sheet); a door with
  // its window at the front end of the "left" or "right" face; a grille in the middle of the front face;
  // a stripe of this colour along the top.
  int panes = 0;
  std::string door;
  bool grille = false;
  std::optional<glm::vec4> stripe;
};

// How a vehicle type's dirt looks: weights of three kinds of grime (each 0 to 1) drawn from a seeded noise.
struct GrimeLook {
  // Splashes of mud, thickest low down.
  float mud = 0.6f;
  // Dirty runs down the sides.
  float streaks = 0.3f;
  // An even film of dust.
  float dust = 0.4f;
  // Seeds the noise, so every vehicle of the type wears the same grime.
  int32_t seed = 1;
};

// A kind of vehicle that levels place in their yards: a list of parts.
struct VehicleDef {
  // Unique key that levels refer to, e.g. "sedan".
  std::string name;
  // Shown to the player, e.g. "Family sedan".
  std::string displayName;
  // Parts in order; never empty and at least one is washable. Their order is the SubObjects order.
  std::vector<PartDef> parts;
  GrimeLook grime;
};

// The part's shape as content spells it: "box", "cylinder", "sphere" or "wheel".
const char* partShapeName(PartShape shape);
