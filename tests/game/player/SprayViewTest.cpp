#include <gtest/gtest.h>

#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/content/VehicleDef.h"
#include "game/player/SprayView.h"
#include "game/scenes/VehicleBuilder.h"
#include "tests/game/washing/WashRig.h"
#include "tests/support/SceneTest.h"

namespace {

class SprayViewTest : public testing_support::SceneTest {
 protected:
  // The player at the origin facing +z with the gun's jet, a one-part crate `crateAt`, and the main
  // camera following the player with the spray view.
  void build(glm::vec3 crateAt, std::optional<glm::vec3> secondCrateAt = std::nullopt) {
    open([&](engine::Scene& s) {
      wash_rig::addController(s);
      engine::GameObject& player = s.createObject("Player");
      engine::GameObject& gun = s.createObject("Gun", &player);
      gun.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
      fire = &player.addComponent<PlayerFire>();
      fire->waterparticle = buildWaterStream(s, gun);
      engine::GameObject& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<engine::Camera>();
      follow = &cam.addComponent<engine::FollowCamera>();
      follow->target = player;
      view = &cam.addComponent<SprayView>();
      view->follow = *follow;
      VehicleDef crate;
      crate.name = "crate";
      PartDef panel;
      panel.name = "panel";
      panel.offset = {0.0f, 1.0f, 0.0f};
      crate.parts = {panel};
      VehiclePlacement at;
      at.name = "Crate";
      at.position = crateAt;
      at.sprayView = *view;
      buildVehicle(s, crate, at);
      if (secondCrateAt) {
        at.name = "Crate 2";
        at.position = *secondCrateAt;
        buildVehicle(s, crate, at);
      }
    });
    step();
  }
  void spray(double seconds) {
    engine().input().pressKey(engine::Key::Z);
    stepSeconds(seconds);
    engine().input().releaseKey(engine::Key::Z);
    step();
  }

  PlayerFire* fire = nullptr;
  engine::FollowCamera* follow = nullptr;
  SprayView* view = nullptr;
};

TEST_F(SprayViewTest, ReportsOnceASecondWhileTheJetIsOnWhetherTheVehicleIsInView) {
  build({0.0f, 0.0f, 3.0f});
  spray(3.5);
  auto events = engine().transcript().entries("view");
  ASSERT_EQ(events.size(), 3u);
  for (const auto& e : events) {
    EXPECT_EQ(e.at("vehicle"), "Crate");
    EXPECT_EQ(e.at("level"), 0);
    EXPECT_TRUE(e.at("inView").get<bool>());
    // The jet lands on the crate's face in plain sight, the crate fills a fair part of the picture and
    // the camera keeps its distance from the head.
    EXPECT_EQ(e.at("hitVisible"), true);
    EXPECT_GT(e.at("vehicleShare").get<float>(), 0.05f);
    EXPECT_LE(e.at("vehicleShare").get<float>(), 1.0f);
    EXPECT_GE(e.at("playerGap").get<float>(), 1.2f);
  }
  EXPECT_EQ(follow->focus(), view->vehicle());
  ASSERT_TRUE(view->lastStrike().has_value());
  EXPECT_NEAR(view->lastStrike()->z, 2.5f, 0.3f);

  // Turned away from the crate, the camera no longer shows it, and the next second says so.
  follow->setEnabled(false);
  follow->transform().lookAt(follow->transform().position() - glm::vec3(0.0f, 0.0f, 10.0f));
  engine().transcript().clear();
  spray(1.2);
  events = engine().transcript().entries("view");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].at("inView").get<bool>());
  EXPECT_EQ(events[0].at("vehicleShare"), 0.0);
}

// Where the jet lands is where the stream meets a part first: drops that fly past a near crate and land on
// one behind it do not move the aim point there, whatever order the frame's contacts come in.
TEST_F(SprayViewTest, TheLandingPointIsWhereTheStreamMeetsAPartFirst) {
  // The near crate takes one side of the stream; the rest flies on to the far one.
  build({0.45f, 0.0f, 3.0f}, glm::vec3(0.0f, 0.0f, 6.0f));
  follow->setEnabled(false);
  engine().input().pressKey(engine::Key::Z);
  int frames = 0;
  for (int frame = 0; frame < 90; ++frame) {
    step();
    if (!view->lastStrike()) continue;
    ++frames;
    ASSERT_LT(view->lastStrike()->z, 3.0f) << "frame " << frame << ": the aim point jumped to the far crate";
  }
  EXPECT_GT(frames, 30);
  engine().input().releaseKey(engine::Key::Z);
}

// The sight line from the camera to where the jet lands: blocked by a solid in between or by the
// character's own body, not by the struck part itself; null once nothing was struck for a second.
TEST_F(SprayViewTest, SaysWhetherTheCameraSeesWhereTheJetLands) {
  build({0.0f, 0.0f, 3.0f});
  follow->setEnabled(false);
  engine().input().pressKey(engine::Key::Z);
  stepSeconds(0.5);
  ASSERT_TRUE(view->lastStrike().has_value());
  struct Case {
    const char* what;
    glm::vec3 eye;
    bool seen;
  };
  const Case cases[] = {
      {"over the shoulder", {1.2f, 2.6f, -2.5f}, true},
      {"straight behind the head", {0.0f, 1.2f, -2.5f}, false},
      {"behind the crate", {0.0f, 1.0f, 6.0f}, true},  // the struck part may end the line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    follow->transform().setPosition(c.eye);
    ASSERT_TRUE(view->strikeVisible().has_value());
    EXPECT_EQ(*view->strikeVisible(), c.seen);
  }
  engine().input().releaseKey(engine::Key::Z);
  stepSeconds(1.5);
  EXPECT_FALSE(view->strikeVisible().has_value());
}

TEST_F(SprayViewTest, AJetThatHitsNoVehicleReportsNothingAndFramesNothing) {
  build({0.0f, 0.0f, -5.0f});
  spray(2.5);
  EXPECT_TRUE(engine().transcript().entries("view").empty());
  EXPECT_EQ(follow->focus(), nullptr);
}

}  // namespace
