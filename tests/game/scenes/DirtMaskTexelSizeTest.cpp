// Every washable part of every shipped vehicle type, built as the game builds it, gets mask texels of at
// most 8 cm on every face, so a streak of the jet reads as a streak at arm's length.
#include <gtest/gtest.h>

#include "engine/dirt/DirtMask.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/VehicleBuilder.h"
#include "game/washing/ParentObjectController.h"
#include "tests/support/SceneTest.h"

namespace {

class DirtMaskTexelSize : public testing_support::SceneTest {};

}  // namespace

TEST_F(DirtMaskTexelSize, EveryFaceOfEveryShippedPartHasTexelsOfAtMost8cm) {
  const ContentResult content = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
  ASSERT_TRUE(content.ok()) << describe(content.error());
  ASSERT_FALSE(content.value().vehicleTypes.empty());
  for (const VehicleDef& type : content.value().vehicleTypes) {
    int masks = 0;
    open([&](engine::Scene& s) {
      ParentObjectController& vehicle = buildVehicle(s, type, {});
      for (const auto& part : vehicle.SubObjects) {
        const auto* mask = part->getComponent<engine::DirtMask>();
        ASSERT_NE(mask, nullptr) << type.name << "." << part->name();
        ++masks;
        // The part's frame is in metres: the builder neither scales parts nor their vehicle.
        const glm::vec3 scale = part->transform().lossyScale();
        for (int f = 0; f < engine::DirtMask::kFaces; ++f) {
          const engine::MaskGrid::Face& face = mask->grid().faces[f];
          EXPECT_LE(face.du * scale[face.u], 0.08f + 1e-5f) << type.name << "." << part->name() << " face " << f;
          EXPECT_LE(face.dv * scale[face.v], 0.08f + 1e-5f) << type.name << "." << part->name() << " face " << f;
        }
      }
    });
    EXPECT_GT(masks, 0) << type.name;
  }
}
