#include "game/scenes/VehicleLooks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/content/VehicleDef.h"
#include "game/scenes/SceneMeshes.h"

namespace {

const glm::vec4 kGlass{0.16f, 0.22f, 0.3f, 1.0f};
const glm::vec4 kHeadLamp{1.0f, 0.96f, 0.78f, 1.0f};
const glm::vec4 kTailLamp{0.85f, 0.08f, 0.06f, 1.0f};
const glm::vec4 kRim{0.78f, 0.8f, 0.84f, 1.0f};
const glm::vec4 kHub{0.35f, 0.36f, 0.4f, 1.0f};
const glm::vec4 kFrame{0.12f, 0.12f, 0.14f, 1.0f};
// Share of a wheel's radius the rim covers, within the tyre's recess.
constexpr float kRimRadius = 0.66f;

// The layer between the part's box and its body, metres: thin parts get a thinner one.
float skinOf(const PartDef& part) { return std::min(0.02f, 0.12f * std::min({part.size.x, part.size.y, part.size.z})); }

glm::vec3 bodySize(const PartDef& part) { return part.size - glm::vec3(2.0f * skinOf(part)); }

// A window on one side of the body, lying on its (possibly sloping) face from a quarter to nine tenths of
// its height, inset from the face's ends.
void addWindow(engine::Scene& scene, engine::GameObject& object, const PartDef& part, const std::string& side) {
  const float skin = skinOf(part);
  const glm::vec3 h = 0.5f * bodySize(part);
  const bool sideways = side == "left" || side == "right";
  const float sign = (side == "right" || side == "front") ? 1.0f : -1.0f;
  // Half width of the face at the bottom and top along the axis it faces, and along the other axis.
  const float across = sideways ? h.x : h.z, along = sideways ? h.z : h.x;
  const float taperAcross = sideways ? part.taper.x : part.taper.y, taperAlong = sideways ? part.taper.y : part.taper.x;
  const float y0 = -h.y + 0.25f * 2.0f * h.y, y1 = -h.y + 0.9f * 2.0f * h.y;
  const float yc = 0.5f * (y0 + y1);
  // The body narrows over its straight sides, between its rounded edges (as the mesh builder tapers it).
  const float inner = h.y - partBodyMesh(part).bevel;
  auto scaleAt = [inner](float taper, float y) {
    return 1.0f - taper * std::clamp((y + inner) / (2.0f * inner), 0.0f, 1.0f);
  };
  const float face = across * scaleAt(taperAcross, yc);
  const float angle = std::atan2(across * taperAcross, 2.0f * inner);
  const float height = (y1 - y0) / std::cos(angle);
  const float length = 2.0f * along * scaleAt(taperAlong, y1) * 0.8f;
  const float thick = 1.6f * skin;
  glm::vec3 size = sideways ? glm::vec3(thick, height, length) : glm::vec3(length, height, thick);
  glm::vec3 at = sideways ? glm::vec3(sign * face, yc, 0.0f) : glm::vec3(0.0f, yc, sign * face);
  engine::GameObject& glass = addMeshPart(scene, object, "Window" + std::string(1, static_cast<char>(std::toupper(side[0]))) + side.substr(1),
                                          roundedBox(size), at, kGlass);
  // The top leans towards the middle.
  const glm::quat tilt = sideways ? glm::angleAxis(sign * angle, glm::vec3(0.0f, 0.0f, 1.0f))
                                  : glm::angleAxis(-sign * angle, glm::vec3(1.0f, 0.0f, 0.0f));
  glass.transform().setLocalRotation(tilt);
}

// A pair of lamps near the outer ends of the front (+z) or back face, a little above its middle.
void addLamps(engine::Scene& scene, engine::GameObject& object, const PartDef& part) {
  const float skin = skinOf(part);
  const glm::vec3 h = 0.5f * bodySize(part);
  const float sign = part.lamps == "head" ? 1.0f : -1.0f;
  const glm::vec3 size(std::min(0.26f, 0.3f * h.x * 2.0f), std::min(0.16f, 0.6f * h.y * 2.0f), 2.0f * skin);
  const float x = h.x - 0.5f * size.x - std::min(0.08f, 0.2f * h.x);
  const float y = std::min(0.25f * h.y, h.y - 0.5f * size.y);
  const glm::vec4 colour = sign > 0.0f ? kHeadLamp : kTailLamp;
  for (float side : {-1.0f, 1.0f}) {
    addMeshPart(scene, object, side < 0.0f ? "LampLeft" : "LampRight", roundedBox(size), {side * x, y, sign * h.z}, colour);
  }
}

// A wheel's rim in the tyre's recess and a hub cap at its middle (cylinders laid onto the axle, x).
void addRim(engine::Scene& scene, engine::GameObject& object, const PartDef& part) {
  const float w = 0.5f * part.size.x;
  const glm::quat onAxle = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  const glm::vec2 diameter(part.size.y, part.size.z);
  engine::GameObject& rim = addMeshPart(scene, object, "Rim", engine::MeshShape::Cylinder, glm::vec3(0.0f),
                                        {kRimRadius * diameter.x, 1.6f * w, kRimRadius * diameter.y}, kRim);
  rim.transform().setLocalRotation(onAxle);
  engine::GameObject& hub = addMeshPart(scene, object, "Hub", engine::MeshShape::Cylinder, glm::vec3(0.0f),
                                        {0.22f * diameter.x, 1.9f * w, 0.22f * diameter.y}, kHub);
  hub.transform().setLocalRotation(onAxle);
}

// Dark frames across a glass part: posts between its panes along its length, and rails along its top and
// bottom edges, each as thick as the part's box.
void addPanes(engine::Scene& scene, engine::GameObject& object, const PartDef& part) {
  const glm::vec3 s = part.size;
  const bool alongZ = s.z >= s.x;
  const float length = alongZ ? s.z : s.x;
  const float thick = alongZ ? s.x : s.z;
  const float post = std::min(0.08f, 0.1f * length / static_cast<float>(part.panes));
  auto box = [&](float along, float lengthOf, float y, float height) {
    return std::pair{alongZ ? glm::vec3(0.0f, y, along) : glm::vec3(along, y, 0.0f),
                     alongZ ? glm::vec3(thick, height, lengthOf) : glm::vec3(lengthOf, height, thick)};
  };
  for (int k = 1; k < part.panes; ++k) {
    const float at = -0.5f * length + length * static_cast<float>(k) / static_cast<float>(part.panes);
    const auto [centre, size] = box(at, post, 0.0f, s.y);
    addMeshPart(scene, object, "Post" + std::to_string(k), engine::MeshShape::Box, centre, size, kFrame);
  }
  const float rail = std::min(0.06f, 0.08f * s.y);
  for (float side : {-1.0f, 1.0f}) {
    const auto [centre, size] = box(0.0f, length, side * 0.5f * (s.y - rail), rail);
    addMeshPart(scene, object, side < 0.0f ? "RailBottom" : "RailTop", engine::MeshShape::Box, centre, size, kFrame);
  }
}

// A door at the front (+z) end of the part's left or right face: a dark frame with a window in its upper
// part, standing a little proud of the paint.
void addDoor(engine::Scene& scene, engine::GameObject& object, const PartDef& part) {
  const float skin = skinOf(part);
  const glm::vec3 h = 0.5f * bodySize(part);
  const float sign = part.door == "right" ? 1.0f : -1.0f;
  const float length = std::min(0.9f, 0.4f * 2.0f * h.z);
  const float z = h.z - 0.5f * length - std::min(0.06f, 0.1f * h.z);
  const float height = 1.9f * h.y;
  addMeshPart(scene, object, "Door", roundedBox({1.6f * skin, height, length}), {sign * h.x, 0.0f, z}, kFrame);
  addMeshPart(scene, object, "DoorWindow", roundedBox({1.8f * skin, 0.5f * height, 0.8f * length}),
              {sign * h.x, 0.18f * height, z}, kGlass);
}

// A dark grille between the head lamps with bright slats across it.
void addGrille(engine::Scene& scene, engine::GameObject& object, const PartDef& part) {
  const float skin = skinOf(part);
  const glm::vec3 h = 0.5f * bodySize(part);
  const glm::vec2 size(0.8f * h.x, 0.7f * h.y);
  const float y = -0.2f * h.y;
  addMeshPart(scene, object, "Grille", roundedBox({size.x, size.y, 1.6f * skin}), {0.0f, y, h.z}, kFrame);
  for (int k = 0; k < 3; ++k) {
    const float slatY = y + size.y * (static_cast<float>(k) - 1.0f) * 0.28f;
    addMeshPart(scene, object, "GrilleSlat" + std::to_string(k), roundedBox({0.92f * size.x, 0.1f * size.y, 1.8f * skin}),
                {0.0f, slatY, h.z}, kRim);
  }
}

// A stripe along the middle of the top face, front to back.
void addStripe(engine::Scene& scene, engine::GameObject& object, const PartDef& part) {
  const float skin = skinOf(part);
  const glm::vec3 h = 0.5f * bodySize(part);
  const float width = 0.24f * 2.0f * h.x * (1.0f - part.taper.x);
  const float length = 0.9f * 2.0f * h.z * (1.0f - part.taper.y);
  addMeshPart(scene, object, "Stripe", roundedBox({width, 1.6f * skin, length}), {0.0f, h.y, 0.0f}, *part.stripe);
}

}  // namespace

engine::Mesh partBodyMesh(const PartDef& part) {
  switch (part.shape) {
    case PartShape::Box: return roundedBox(bodySize(part), part.taper);
    case PartShape::Wheel: return engine::Mesh{engine::MeshShape::Tyre, part.size, 32};
    case PartShape::Cylinder: return engine::Mesh{engine::MeshShape::Cylinder, part.size, 24};
    case PartShape::Sphere: return engine::Mesh{engine::MeshShape::Sphere, part.size, 24};
  }
  return roundedBox(bodySize(part));
}

void addPartTrim(engine::Scene& scene, engine::GameObject& object, const PartDef& part) {
  if (part.shape == PartShape::Wheel) addRim(scene, object, part);
  if (part.shape != PartShape::Box) return;
  for (const std::string& side : part.windows) addWindow(scene, object, part, side);
  if (!part.lamps.empty()) addLamps(scene, object, part);
  if (part.panes > 1) addPanes(scene, object, part);
  if (!part.door.empty()) addDoor(scene, object, part);
  if (part.grille) addGrille(scene, object, part);
  if (part.stripe) addStripe(scene, object, part);
}
