#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/dirt/DirtMask.h"
#include "engine/dirt/DirtStamper.h"
#include "engine/log/Transcript.h"
#include "engine/render/Material.h"
#include "game/content/VehicleDef.h"
#include "game/scenes/VehicleBuilder.h"
#include "game/washing/CleanSparkle.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/SubObjectController.h"
#include "tests/support/SceneTest.h"

namespace {

// A car of two washable parts built by the game's builder: a side panel facing -x, which a jet 4 m away
// holds on one spot, and a roof the jet never reaches.
VehicleDef twoPartCar() {
  PartDef side;
  side.name = "side";
  side.size = {0.2f, 1.0f, 2.0f};
  side.offset = {0.0f, 0.8f, 0.0f};
  PartDef roof;
  roof.name = "roof";
  roof.size = {1.4f, 0.1f, 1.4f};
  roof.offset = {0.8f, 1.35f, 0.0f};
  VehicleDef car;
  car.name = "car";
  car.parts = {side, roof};
  return car;
}

class DirtMaskOnParts : public testing_support::SceneTest {
 protected:
  void build() {
    open([this](engine::Scene& s) {
      VehiclePlacement at;
      at.name = "Car";
      at.level = 3;
      vehicle = &buildVehicle(s, twoPartCar(), at);
      engine::GameObject& gun = s.createObject("Gun");
      gun.transform().setPosition({-4.0f, 1.0f, 0.0f});
      gun.transform().lookAt({0.0f, 1.0f, 0.0f});
      buildWaterStream(s, gun).setActive(true);
    });
    engine::GameObject& side = *vehicle->SubObjects.at(0);
    part = side.getComponent<SubObjectController>();
    mask = side.getComponent<engine::DirtMask>();
  }

  ParentObjectController* vehicle = nullptr;
  SubObjectController* part = nullptr;
  engine::DirtMask* mask = nullptr;
};

}  // namespace

TEST_F(DirtMaskOnParts, PartWashedToProgressOneShowsNoDirtWhateverItsMask) {
  build();
  ASSERT_NE(mask, nullptr);
  stepSeconds(6.0);
  ASSERT_EQ(part->progress, 1.0f);

  // The mask alone still holds dirt (the far side never saw water) ...
  EXPECT_EQ(mask->dirtAt({0.1f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), 1.0f);
  EXPECT_LT(mask->dirtAt({-0.1f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}), 0.1f);
  // ... yet every texel is drawn clean.
  const engine::DirtFront& front = mask->front();
  for (float order : front.order()) ASSERT_LT(order, front.threshold());
  EXPECT_FLOAT_EQ(front.shown(), 1.0f);

  // The part sparkled once, with its chime on the vehicle's own channel.
  const auto* sparkle = vehicle->gameObject().getComponent<CleanSparkle>();
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->partsSparkled(), 1);
  EXPECT_FALSE(sparkle->vehicleSparkled());
  ASSERT_TRUE(sparkle->chime);
  ASSERT_TRUE(sparkle->chime->clip());
  EXPECT_EQ(sparkle->chime->clip()->name(), "part clean chime");
}

TEST_F(DirtMaskOnParts, TranscriptReportsAHitPartOnceASecondFromItsMask) {
  build();
  stepSeconds(3.5);
  const auto reports = engine().transcript().entries("dirt");
  ASSERT_EQ(reports.size(), 4u);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const auto& r = reports[i];
    EXPECT_EQ(r.at("part"), "side") << "the roof is never hit";
    EXPECT_EQ(r.at("level"), 3);
    EXPECT_EQ(r.at("vehicle"), "Car");
    if (i == 0) continue;
    const auto& before = reports[i - 1];
    EXPECT_NEAR(r.at("t").get<double>() - before.at("t").get<double>(), 1.0, 1.5 * dt());
    EXPECT_GT(r.at("progress").get<float>(), before.at("progress").get<float>());
    EXPECT_GE(r.at("cleared").get<float>(), before.at("cleared").get<float>());
    // The drawn clean share is the part's progress, and takes the struck area first.
    EXPECT_NEAR(r.at("shown").get<float>(), r.at("progress").get<float>(), 0.02f);
    EXPECT_GE(r.at("shown").get<float>(), before.at("shown").get<float>());
    EXPECT_GT(r.at("struck").get<float>(), 0.0f);
    if (r.at("shown").get<float>() > r.at("struck").get<float>()) {
      EXPECT_FLOAT_EQ(r.at("struckShown").get<float>(), 1.0f);
    }
  }
  // The mask went on being stamped after the last report.
  EXPECT_GT(reports.back().at("cleared").get<float>(), 0.0f);
  EXPECT_LE(reports.back().at("cleared").get<float>(), mask->cleared());
}

TEST_F(DirtMaskOnParts, JetHeldOnOneSpotOfABusSideForHalfTheTimeDrawsHalfItsAreaCleanThere) {
  // The shipped bus's side panel: 3.2 m long, 0.8 m tall, 10 cm thick, facing a jet 4 m away that holds
  // on a spot 0.8 m from its front end.
  PartDef side;
  side.name = "leftMiddle";
  side.size = {0.1f, 0.8f, 3.2f};
  side.offset = {0.0f, 0.8f, 0.0f};
  VehicleDef bus;
  bus.name = "bus";
  bus.parts = {side};
  const glm::vec3 spot{-0.05f, 0.8f, -0.8f};
  open([&](engine::Scene& s) {
    vehicle = &buildVehicle(s, bus, {});
    engine::GameObject& gun = s.createObject("Gun");
    gun.transform().setPosition({-4.0f, 1.0f, -0.8f});
    gun.transform().lookAt(spot);
    buildWaterStream(s, gun).setActive(true);
  });
  part = vehicle->SubObjects.at(0)->getComponent<SubObjectController>();
  mask = vehicle->SubObjects.at(0)->getComponent<engine::DirtMask>();
  // Half of the five seconds of water; progress trails by one contact.
  while (part->sprayedSeconds() < 2.5f) step();
  ASSERT_NEAR(part->progress, 0.5f, 0.01f);

  const engine::DirtFront& front = mask->front();
  EXPECT_NEAR(front.shown(), 0.5f, 0.02f);
  // Where the drops landed, within the brush's radius of their mean: all drawn clean. The far end dirty.
  const auto& splashes = engine().system<engine::DirtStamper>()->splashes();
  ASSERT_FALSE(splashes.empty());
  // Seconds of spray keep the newest splashes only, oldest first and none skipped.
  ASSERT_EQ(splashes.size(), engine::DirtStamper::kKeptSplashes);
  for (std::size_t k = 1; k < splashes.size(); ++k) ASSERT_EQ(splashes[k].sequence, splashes[k - 1].sequence + 1);
  glm::vec3 hit(0.0f);
  for (const auto& s : splashes) hit += s.point;
  hit = hit / static_cast<float>(splashes.size()) - side.offset;
  const float radius = WaterStreamSettings{}.brushRadius;
  const engine::MaskGrid& grid = mask->grid();
  int near = 0, farEnd = 0;
  for (int f = 0; f < engine::DirtMask::kFaces; ++f) {
    for (int j = 0; j < grid.faces[f].nv; ++j) {
      for (int i = 0; i < grid.faces[f].nu; ++i) {
        const glm::vec3 at = grid.texelCentre(f, i, j);
        const bool clean = front.order()[grid.faces[f].offset + j * grid.faces[f].nu + i] < front.threshold();
        if (f == 1 && glm::distance(at, hit) < radius) {
          ++near;
          EXPECT_TRUE(clean) << "a texel " << glm::distance(at, hit) << " m from where the jet struck";
        }
        if (at.z > 1.2f) {
          ++farEnd;
          EXPECT_FALSE(clean) << "a texel at the far end, face " << f;
        }
      }
    }
  }
  EXPECT_GT(near, 20);
  EXPECT_GT(farEnd, 20);
}
