#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/washing/C_ky_matControl.h"
#include "game/washing/CanvasCamera.h"
#include "tests/support/SceneTest.h"

namespace {

constexpr float kStart = 0.2f;

class MaterialRampTest : public testing_support::SceneTest {
 protected:
  // A particle system object whose material property "_Glow" starts at 0.2, plus a second renderer that
  // shares the same material.
  void openEffect(bool playing, bool looping, float duration) {
    shared = std::make_shared<engine::Material>("glow", glm::vec4(1.0f), engine::ShaderKind::Particle);
    shared->setFloat("_Glow", kStart);
    open([&](engine::Scene& s) {
      engine::GameObject& o = s.createObject("Sparkle");
      engine::ParticleSettings settings;
      settings.playOnAwake = playing;
      settings.looping = looping;
      settings.duration = duration;
      settings.sendCollisionMessages = false;
      o.addComponent<engine::ParticleSystem>(settings);
      o.addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{shared});
      ramp = &o.addComponent<C_ky_matControl>();
      ramp->prpName = "_Glow";
      s.createObject("Other").addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{shared});
    });
  }
  float property() { return ramp->thisMat->getFloat("_Glow"); }

  std::shared_ptr<engine::Material> shared;
  C_ky_matControl* ramp = nullptr;
};

TEST_F(MaterialRampTest, RisesOneUnitPerSecondAndStopsJustAboveTheLimit) {
  openEffect(true, true, 30.0f);
  const float frame = static_cast<float>(dt());
  step(31);
  // The first frame sees the system before it has advanced, which counts as a restart.
  EXPECT_NEAR(property(), kStart + 30 * frame, 1e-4f);
  step(120);
  EXPECT_GT(property(), 1.0f);
  EXPECT_LE(property(), 1.0f + frame + 1e-5f);
  EXPECT_FLOAT_EQ(shared->getFloat("_Glow"), kStart);
}

TEST_F(MaterialRampTest, SnapsBackWhenTheSystemLoops) {
  openEffect(true, true, 0.5f);
  std::vector<float> seen;
  for (int i = 0; i < 90; ++i) {
    step();
    seen.push_back(property());
  }
  const float frame = static_cast<float>(dt());
  EXPECT_LE(*std::max_element(seen.begin(), seen.end()), kStart + 0.5f + 2 * frame);
  // After the first loop the value is back at the start and ramps again.
  const auto firstLoop = std::find(seen.begin() + 5, seen.end(), kStart);
  ASSERT_NE(firstLoop, seen.end());
  EXPECT_GT(*(firstLoop + 10), kStart + 0.1f);
}

TEST_F(MaterialRampTest, StoppedOrFrozenSystemHoldsTheStartingValue) {
  openEffect(false, true, 5.0f);
  for (int i = 0; i < 20; ++i) {
    step();
    ASSERT_FLOAT_EQ(property(), kStart) << "stopped, frame " << i;
  }
  openEffect(true, true, 5.0f);
  step(20);
  ASSERT_GT(property(), kStart);
  // At time scale 0 the playback time stands still: the value snaps back and stays. Particles move after
  // Update, so the first paused frame still sees the advance of the frame before.
  engine().time().setTimeScale(0.0f);
  step(2);
  EXPECT_FLOAT_EQ(property(), kStart);
  step(5);
  EXPECT_FLOAT_EQ(property(), kStart);
}

class FaceCameraTest : public testing_support::SceneTest {};

TEST_F(FaceCameraTest, TurnsToTheMainCameraAndKeepsItsRotationWithoutOne) {
  engine::GameObject* label = nullptr;
  engine::GameObject* cam = nullptr;
  open([&](engine::Scene& s) {
    cam = &s.createObject("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    cam->transform().setPosition({3.0f, 4.0f, -6.0f});
    label = &s.createObject("Label");
    label->transform().setPosition({1.0f, 1.0f, 1.0f});
    label->addComponent<CanvasCamera>();
  });
  step();
  const glm::vec3 toCamera = glm::normalize(glm::vec3(3.0f, 4.0f, -6.0f) - glm::vec3(1.0f));
  EXPECT_GT(glm::dot(label->transform().forward(), toCamera), 0.9999f);

  engine::destroy(*cam);
  const glm::quat before = label->transform().rotation();
  step(3);
  const glm::quat after = label->transform().rotation();
  EXPECT_FLOAT_EQ(after.w, before.w);
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_FLOAT_EQ(after.y, before.y);
  EXPECT_FLOAT_EQ(after.z, before.z);
}

}  // namespace
