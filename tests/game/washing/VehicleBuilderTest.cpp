/*
 * Tests the builder that turns a vehicle definition into scene objects, first by its structure and
 * then in use. The first test inspects the colliders, materials and links built for washable and
 * decorative parts. The second joins a built vehicle to a built water stream and holds the spray
 * key, so real particle hits drive part progress, the vehicle's bar and the end of the level in
 * turn.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/content/VehicleDef.h"
#include "game/scenes/VehicleBuilder.h"
#include "tests/game/washing/WashRig.h"
#include "tests/support/SceneTest.h"

namespace {

PartDef part(std::string name, PartShape shape, glm::vec3 size, glm::vec3 offset, bool washable = true) {
  PartDef p;
  p.name = std::move(name);
  p.shape = shape;
  p.size = size;
  p.offset = offset;
  p.washable = washable;
  return p;
}

// Covers every branch the test checks: a box, a sphere, a wheel, and one part that is not
// washable.
VehicleDef testCar() {
  VehicleDef car;
  car.name = "sedan";
  car.parts = {part("body", PartShape::Box, {1.8f, 0.8f, 4.0f}, {0.0f, 0.7f, 0.0f}),
               part("glass", PartShape::Box, {1.6f, 0.5f, 1.5f}, {0.0f, 1.35f, -0.2f}, false),
               part("tank", PartShape::Sphere, {0.6f, 0.6f, 0.6f}, {0.0f, 1.0f, -2.2f}),
               part("wheel", PartShape::Wheel, {0.25f, 0.7f, 0.7f}, {0.9f, 0.35f, 1.3f})};
  return car;
}

class VehicleBuilderTest : public testing_support::SceneTest {};

TEST_F(VehicleBuilderTest, BuildsWashablePartsWithTwoSlotsAndDecorationThatOnlyRenders) {
  const VehicleDef car = testCar();
  ParentObjectController* vehicle = nullptr;
  engine::Image* bar = nullptr;
  open([&](engine::Scene& s) {
    bar = &s.createObject("Bar").addComponent<engine::Image>();
    VehiclePlacement at;
    at.name = "Car";
    at.position = {4.0f, 0.0f, 2.0f};
    at.yawDegrees = 90.0f;
    at.canWin = true;
    at.progressBar = *bar;
    at.dirtColour = glm::vec4(0.2f, 0.15f, 0.1f, 1.0f);
    vehicle = &buildVehicle(s, car, at);
  });
  step();
  engine::GameObject& root = vehicle->gameObject();
  EXPECT_EQ(root.name(), "Car");
  EXPECT_NEAR(glm::distance(root.transform().position(), glm::vec3(4.0f, 0.0f, 2.0f)), 0.0f, 1e-5f);
  EXPECT_TRUE(vehicle->canWin);
  EXPECT_EQ(vehicle->SliderImage.get(), bar);

  std::vector<std::string> washable;
  // The list keeps the order of the definition and leaves out the glass, which gets no washing
  // component.
  for (auto& p : vehicle->SubObjects) washable.push_back(p->name());
  EXPECT_EQ(washable, (std::vector<std::string>{"body", "tank", "wheel"}));

  struct Expect {
    const char* name;
    bool washable;
    bool sphere;
  };
  // The glass is still found below the root with a collider and a renderer, but with one material
  // only. The wheel gets a box collider, so the tank is the only sphere.
  for (const Expect& e : {Expect{"body", true, false}, Expect{"glass", false, false}, Expect{"tank", true, true},
                          Expect{"wheel", true, false}}) {
    engine::GameObject* o = root.findChild(e.name);
    ASSERT_NE(o, nullptr) << e.name;
    EXPECT_EQ(o->getComponent<engine::SphereCollider>() != nullptr, e.sphere) << e.name;
    EXPECT_EQ(o->getComponent<engine::BoxCollider>() != nullptr, !e.sphere) << e.name;
    auto* renderer = o->getComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << e.name;
    EXPECT_EQ(renderer->sharedMaterials.size(), e.washable ? 2u : 1u) << e.name;
    EXPECT_EQ(o->getComponent<SubObjectController>() != nullptr, e.washable) << e.name;
    if (e.washable) {
      auto* sub = o->getComponent<SubObjectController>();
      ASSERT_NE(sub->mat, nullptr) << e.name;
      EXPECT_EQ(sub->mat->shader, engine::ShaderKind::Transparent) << e.name;
      EXPECT_EQ(sub->mat->color, glm::vec4(0.2f, 0.15f, 0.1f, 1.0f)) << e.name;
      // Compares pointers: the part must fade the same material object that the renderer draws in
      // slot 1, or washing would not be visible.
      EXPECT_EQ(renderer->materials().at(1), sub->mat) << e.name;
    }
  }

  ASSERT_TRUE(vehicle->ParticalEffect);
  EXPECT_FALSE(vehicle->ParticalEffect->activeSelf());
  EXPECT_NE(vehicle->ParticalEffect->getComponent<engine::ParticleSystem>(), nullptr);
  ASSERT_TRUE(vehicle->target);
  EXPECT_TRUE(vehicle->target->enabled());
  // The marker points at the vehicle's root, not at one of its parts.
  EXPECT_EQ(vehicle->target->target.get(), &root);
}

TEST_F(VehicleBuilderTest, WaterStreamCleansAPartAtOneReportPerFrame) {
  VehicleDef box;
  box.name = "crate";
  box.parts = {part("panel", PartShape::Box, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f})};
  ParentObjectController* vehicle = nullptr;
  GameplayScript_Handler* controller = nullptr;
  PlayerFire* fire = nullptr;
  open([&](engine::Scene& s) {
    controller = &wash_rig::addController(s);
    engine::GameObject& player = s.createObject("Player");
    engine::GameObject& gun = s.createObject("Gun", &player);
    // Puts the gun at the panel's height. The vehicle stands 3 m ahead, so the panel's near face
    // is 2.5 m from the gun.
    gun.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    fire = &player.addComponent<PlayerFire>();
    fire->waterparticle = buildWaterStream(s, gun);
    VehiclePlacement at;
    at.position = {0.0f, 0.0f, 3.0f};
    vehicle = &buildVehicle(s, box, at);
  });
  // The parts accept contacts only from objects with this tag, so a stream without it would wash
  // nothing.
  ASSERT_EQ(fire->waterparticle->tag(), "MAT");
  EXPECT_FALSE(fire->waterparticle->activeSelf());
  step();

  engine().input().pressKey(engine::Key::Z);
  // 120 frames are two seconds. The key is never released in this test.
  step(120);
  auto* panel = vehicle->SubObjects.at(0)->getComponent<SubObjectController>();
  // Several particles strike every frame, but the part hears of it once per frame: two seconds of
  // spraying is at most two seconds on its timer.
  EXPECT_LE(panel->sprayedSeconds(), 2.0f + 1e-4f);
  EXPECT_GT(panel->sprayedSeconds(), 1.5f);
  // Follows from the lower bound on the timer: 1.5 s of the 5 s needed is 0.3 cleaned, which
  // leaves an alpha of about 0.7.
  EXPECT_LT(panel->mat->color.a, 0.7f);

  // Makes seven seconds in all, well over the roughly 0.922 x 5 = 4.6 s of contact needed to pass
  // the threshold.
  step(300);
  // A lone part counts as clean past 0.922; the stream is switched off then, so it stops short of 1.
  EXPECT_GT(panel->progress, 0.922f);
  EXPECT_LT(panel->progress, 0.95f);
  EXPECT_EQ(controller->decidedOutcome(), std::optional<bool>(true));
  EXPECT_FALSE(fire->waterparticle->activeSelf());
  EXPECT_TRUE(vehicle->ParticalEffect->activeSelf());
  const auto fireEvents = engine().transcript().entries("fire");
  // One start and one stop. As Z is still held, the stop comes from the clean vehicle and not from
  // a key release, and the stream is not lit again.
  ASSERT_EQ(fireEvents.size(), 2u);
  EXPECT_TRUE(fireEvents[0].at("on").get<bool>());
  EXPECT_FALSE(fireEvents[1].at("on").get<bool>());
}

}  // namespace
