/*
 * Assembles a vehicle as a tree of scene objects: a root holding the controller, one child per
 * part, and further children for confetti, sparkles and sound. buildVehicle creates the controller
 * first, lets the part loop append washable parts to it, then attaches the effects and the
 * indicator, which are placed from the vehicle's top height. One box size passes from a part's
 * collider to its dirt mask, so both cover the same space in the part's frame. The water stream is
 * built separately under the gun, from settings that can be derived from a range.
 */
#include "game/scenes/VehicleBuilder.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/dirt/DirtBrush.h"
#include "engine/dirt/DirtMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenIndicator.h"
#include "game/content/VehicleDef.h"
#include "game/player/JetHitReporter.h"
#include "game/player/SprayView.h"
#include "game/scenes/VehicleLooks.h"
#include "game/washing/CleanSparkle.h"
#include "game/washing/DirtReport.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/SubObjectController.h"

namespace {

// A ball for round parts; a box around everything else (cylinders and wheels fit their boxes closely
// enough for water to land where the player aims).
// Returns the collider's box (a ball's bounding cube), which the part's dirt mask covers.
glm::vec3 addCollider(engine::GameObject& object, const PartDef& part) {
  // A ball may be slightly squashed: sides 1.0, 0.9 and 0.95 pass the 0.8 test and get a radius of
  // 0.5, while 1.0, 1.0 and 0.5 fall through to a box.
  const float largest = std::max({part.size.x, part.size.y, part.size.z});
  const float smallest = std::min({part.size.x, part.size.y, part.size.z});
  if (part.shape == PartShape::Sphere && smallest >= 0.8f * largest) {
    object.addComponent<engine::SphereCollider>(glm::vec3(0.0f), largest * 0.5f);
    return glm::vec3(largest);
  }
  object.addComponent<engine::BoxCollider>(glm::vec3(0.0f), part.size);
  return part.size;
}

// The vehicle type's grime look, as the renderer reads it beside the part's mask.
engine::DirtLook dirtLookOf(const GrimeLook& look) { return engine::DirtLook{look.mud, look.streaks, look.dust, look.seed}; }

// Height of the vehicle's top above its ground point.
float topOf(const VehicleDef& type) {
  // Starting from zero means an empty part list, or parts wholly below the ground point, give a
  // top of 0. Each part counts with its unrotated box: an offset of 1.0 and a height of 0.6 reach
  // 1.3.
  float top = 0.0f;
  for (const PartDef& part : type.parts) top = std::max(top, part.offset.y + part.size.y * 0.5f);
  return top;
}

// Returned inactive, so no confetti shows until the object is activated. At 90 particles a second
// living 1.8 s, about 162 are alive at once, well under the cap of 300.
engine::GameObject& buildCelebration(engine::Scene& scene, engine::GameObject& root, float height) {
  engine::GameObject& effect = scene.createObject("CelebrationEffect", &root);
  effect.transform().setLocalPosition({0.0f, height, 0.0f});
  // Confetti bursts upwards and rains back down around the vehicle.
  effect.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  engine::ParticleSettings confetti;
  confetti.emissionRate = 90.0f;
  confetti.startSpeed = 5.0f;
  confetti.spread = 55.0f;
  confetti.gravity = {0.0f, -4.0f, 0.0f};
  confetti.lifetime = 1.8f;
  confetti.maxParticles = 300;
  confetti.looping = true;
  confetti.duration = 2.0f;
  confetti.sendCollisionMessages = false;
  effect.addComponent<engine::ParticleSystem>(confetti);
  effect.addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{
      std::make_shared<engine::Material>("Confetti", glm::vec4(1.0f, 0.55f, 0.85f, 1.0f),
                                         engine::ShaderKind::Particle)});
  effect.setActive(false);
  return effect;
}

// Unlike the confetti, this object stays active, and playOnAwake keeps it quiet until the returned
// system is started.
engine::ParticleSystem& buildSparkle(engine::Scene& scene, engine::GameObject& root, const char* name, float height,
                                     int count, float speed, float size) {
  engine::GameObject& effect = scene.createObject(name, &root);
  effect.transform().setLocalPosition({0.0f, height, 0.0f});
  effect.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  engine::ParticleSettings glints;
  // A burst: everything leaves within a tenth of a second, then the system rests until the next one.
  glints.duration = 0.1f;
  // The rate is derived so that one burst emits the whole count: 24 glints over 0.1 s need 240 a
  // second. Changing the duration above keeps the count. Glints outlive the burst, so maxParticles
  // must hold all of them together.
  glints.emissionRate = static_cast<float>(count) / glints.duration;
  glints.startSpeed = speed;
  glints.spread = 70.0f;
  glints.gravity = {0.0f, -1.5f, 0.0f};
  glints.lifetime = 0.8f;
  glints.maxParticles = count;
  glints.looping = false;
  glints.playOnAwake = false;
  glints.sendCollisionMessages = false;
  effect.addComponent<engine::ParticleSystem>(glints);
  auto look = std::make_shared<engine::Material>("Sparkle", glm::vec4(1.0f, 0.97f, 0.8f, 1.0f),
                                                 engine::ShaderKind::Particle);
  look->setFloat("_Style", 3.0f);
  look->setFloat("_Size", size);
  effect.addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{look});
  return *effect.getComponent<engine::ParticleSystem>();
}

// At 0.09 s a note, two notes take about 0.18 s and four about 0.36 s. The notes are frequencies
// in hertz.
std::shared_ptr<engine::AudioClip> chimeClip(const char* name, std::vector<float> notes) {
  engine::SynthRecipe r;
  r.kind = engine::SynthKind::Melody;
  r.waveform = engine::Waveform::Sine;
  r.notes = std::move(notes);
  r.noteSeconds = 0.09f;
  r.harmony = 2.0f;
  r.gain = 0.35f;
  r.release = 0.08f;
  return engine::AudioClip::melody(name, r);
}

// Both bursts hang from the root, the part one at its origin and the vehicle one at the top, with
// more, faster and larger glints. The part chime is the last two notes of the vehicle chime, so
// the two sounds belong together.
void addSparkle(engine::Scene& scene, engine::GameObject& root, ParentObjectController& vehicle, float top) {
  auto& sparkle = root.addComponent<CleanSparkle>();
  sparkle.vehicle = vehicle;
  sparkle.partSparkle = buildSparkle(scene, root, "PartSparkle", 0.0f, 24, 1.6f, 0.09f);
  sparkle.vehicleSparkle = buildSparkle(scene, root, "VehicleSparkle", top, 90, 3.2f, 0.14f);
  engine::GameObject& channel = scene.createObject("SparkleChannel", &root);
  auto& chime = channel.addComponent<engine::AudioSource>();
  chime.setPlayOnAwake(false);
  sparkle.chime = chime;
  sparkle.partChime = chimeClip("part clean chime", {1568.0f, 2093.0f});
  sparkle.vehicleChime = chimeClip("vehicle clean chime", {1047.0f, 1319.0f, 1568.0f, 2093.0f});
}

}  // namespace

ParentObjectController& buildVehicle(engine::Scene& scene, const VehicleDef& type, const VehiclePlacement& placement) {
  engine::GameObject& root = scene.createObject(placement.name, placement.parent);
  root.transform().setLocalPosition(placement.position);
  root.transform().setLocalYaw(placement.yawDegrees);

  // This reference is used until the end of the function, so it must stay valid while more
  // components are added to the same root.
  auto& vehicle = root.addComponent<ParentObjectController>();
  vehicle.canWin = placement.canWin;
  vehicle.SliderImage = placement.progressBar;

  for (const PartDef& part : type.parts) {
    engine::GameObject& object = scene.createObject(part.name, &root);
    object.transform().setLocalPosition(part.offset);
    object.transform().setLocalRotation(glm::quat(glm::radians(part.rotation)));
    const glm::vec3 box = addCollider(object, part);
    // Sits outside the washable checks, so parts that cannot be washed report jet hits too.
    // Without a spray view no part gets a reporter.
    if (placement.sprayView) {
      auto& reporter = object.addComponent<JetHitReporter>();
      reporter.view = placement.sprayView;
      reporter.vehicle = root;
    }
    object.addComponent<engine::MeshFilter>(partBodyMesh(part));
    addPartTrim(scene, object, part);

    // Slot order matters: paint comes first and the dirt layer, if there is one, second. An
    // unwashable part keeps a single slot.
    std::vector<std::shared_ptr<engine::Material>> slots{
        std::make_shared<engine::Material>(part.name + " paint", part.cleanColour, engine::ShaderKind::Opaque)};
    if (part.washable) {
      const glm::vec4 dirt = placement.dirtColour.value_or(part.dirtColour);
      auto layer = std::make_shared<engine::Material>(part.name + " dirt", dirt, engine::ShaderKind::Transparent);
      slots.push_back(std::move(layer));
      // The mask takes the collider's box, not part.size: a ball of 1.0 by 0.9 by 0.95 gets a 1.0
      // cube, so the mask encloses the whole collider.
      object.addComponent<engine::DirtMask>(glm::vec3(0.0f), box).look = dirtLookOf(type.grime);
    }
    object.addComponent<engine::MeshRenderer>(std::move(slots));

    // Only washable parts enter SubObjects, in the order of type.parts. By this point the part
    // already has its mask and both material slots.
    if (part.washable) {
      object.addComponent<SubObjectController>();
      auto& report = object.addComponent<DirtReport>();
      report.level = placement.level;
      report.vehicle = placement.name;
      vehicle.SubObjects.emplace_back(object);
    }
  }

  // The confetti starts 0.3 above the highest part, so a top of 1.3 puts it at 1.6.
  vehicle.ParticalEffect = buildCelebration(scene, root, topOf(type) + 0.3f);
  addSparkle(scene, root, vehicle, topOf(type));
  auto& indicator = root.addComponent<engine::OffscreenIndicator>();
  indicator.target = root;
  vehicle.target = indicator;
  return vehicle;
}

WaterStreamSettings WaterStreamSettings::forRange(float rangeMetres, float spreadDegrees) {
  WaterStreamSettings settings;
  settings.spreadDegrees = spreadDegrees;
  // Speed is distance over the default lifetime: 6 m in 0.6 s gives 10 m/s. Ranges below 0.5 m,
  // zero and negative ones included, count as 0.5 m. Gravity and spread are left out of the sum,
  // and changing the lifetime afterwards changes the reach.
  settings.speed = std::max(rangeMetres, 0.5f) / settings.lifetime;
  return settings;
}

engine::GameObject& buildWaterStream(engine::Scene& scene, engine::GameObject& gun, const WaterStreamSettings& settings) {
  engine::GameObject& stream = scene.createObject("WaterStream", &gun);
  stream.setTag("MAT");
  stream.transform().setLocalPosition(settings.nozzle);
  engine::ParticleSettings water;
  water.emissionRate = settings.emissionRate;
  water.startSpeed = settings.speed;
  water.spread = settings.spreadDegrees;
  // The setting is a positive downward pull, hence the minus sign.
  water.gravity = {0.0f, -settings.gravity, 0.0f};
  water.lifetime = settings.lifetime;
  // Room for half as many again as are alive at a steady flow: 240 a second for 0.6 s is 144, so
  // the cap is 216. The floor of 64 covers weak or short-lived streams.
  water.maxParticles = std::max(64, static_cast<int>(settings.emissionRate * settings.lifetime * 1.5f));
  water.looping = true;
  water.playOnAwake = true;
  water.sendCollisionMessages = true;
  stream.addComponent<engine::ParticleSystem>(water);
  stream.addComponent<engine::DirtBrush>(settings.brushRadius);
  stream.addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{
      std::make_shared<engine::Material>("Water", glm::vec4(0.55f, 0.8f, 1.0f, 0.8f), engine::ShaderKind::Particle)});
  // The stream loops and plays on awake, so the object's active state is what holds the water
  // back.
  stream.setActive(false);
  return stream;
}
