#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/dirt/DirtMask.h"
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
  // ... yet the drawn dirt, the layer's alpha times the mask, is gone at every texel.
  ASSERT_NE(part->mat, nullptr);
  for (const engine::DirtMask::Texel& t : mask->texels()) ASSERT_LE(part->mat->color.a * t.dirt, 0.0f);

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
  }
  // The mask went on being stamped after the last report.
  EXPECT_GT(reports.back().at("cleared").get<float>(), 0.0f);
  EXPECT_LE(reports.back().at("cleared").get<float>(), mask->cleared());
}
