// The window's picture of a part sprayed on one spot: the hit is nearer the paint than an unhit point of
// the same face. Runs itself again inside a virtual X server (skipped when xvfb-run is missing).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/dirt/DirtMask.h"
#include "engine/dirt/DirtStamper.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/content/VehicleDef.h"
#include "game/scenes/VehicleBuilder.h"
#include "game/washing/ParentObjectController.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SceneTest.h"

#ifdef WASHDAY_HAVE_DESKTOP
#include "desktop/gl/SceneRenderer.h"
#include "desktop/platform/Window.h"
#endif

namespace {

// Set in the environment for the inner run, so the test can tell which of its two roles it has.
constexpr const char* kInsideXvfb = "WASHDAY_DIRT_SHOT_IN_XVFB";
constexpr int kWidth = 640, kHeight = 480;
// Serves both as the panel's clean colour and as the reference the two pixels are measured
// against.
const glm::vec3 kPaint{0.1f, 0.3f, 0.9f};

class DirtMaskScreenshot : public testing_support::SceneTest {};

// Expects tightly packed RGB rows of kWidth pixels and returns channels from 0 to 1. Pixel (2, 1)
// starts at byte (640 + 2) * 3 = 1926. Nothing is range checked here, so callers must check the
// position first.
glm::vec3 pixel(const std::vector<unsigned char>& rgb, glm::ivec2 at) {
  const std::size_t i = (static_cast<std::size_t>(at.y) * kWidth + static_cast<std::size_t>(at.x)) * 3;
  return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
}

}  // namespace

TEST_F(DirtMaskScreenshot, SprayedSpotIsNearerThePaintThanAnUnhitPointOfThePart) {
#ifndef WASHDAY_HAVE_DESKTOP
  GTEST_SKIP() << "this build has no desktop front end (WASHDAY_DESKTOP=OFF)";
#else
  // Without the variable this is the outer run: it sets it, starts its own binary under xvfb-run
  // with only this suite selected, and returns without drawing. The child inherits the variable
  // and goes on to the scene below.
  if (!std::getenv(kInsideXvfb)) {
    setenv(kInsideXvfb, "1", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    testing_support::GameRun run;
    try {
      const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
      run = testing_support::runProgram({"xvfb-run", "-a", "-s", "-screen 0 640x480x24", self,
                                         "--gtest_filter=DirtMaskScreenshot.*"},
                                        std::chrono::seconds(120));
    } catch (const std::runtime_error&) {
      // Cleared on both ways out, so later tests in this process do not see it.
      unsetenv(kInsideXvfb);
      GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the window cannot be tested here";
    }
    unsetenv(kInsideXvfb);
    // The inner run's failed checks arrive here only as a non-zero exit status, so its output is
    // attached to explain them.
    EXPECT_EQ(run.status, 0) << run.output;
    return;
  }

  // A blue panel under brown grime, a camera in front of it and a jet held on its middle for a second and
  // a half; then the jet stops and the splashes settle before the one frame is drawn.
  desktop::Window window;
  desktop::DisplaySettings placement;
  placement.width = kWidth;
  placement.height = kHeight;
  ASSERT_TRUE(window.open("dirt mask", placement)) << window.error();
  desktop::SceneRenderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.init(desktop::lookOf(window.softwareRenderer() ? engine::QualityTier::Low
                                                                     : engine::QualityTier::High),
                            error))
      << error;

  engine::DirtMask* mask = nullptr;
  engine::GameObject* stream = nullptr;
  engine::Camera* camera = nullptr;
  open([&](engine::Scene& s) {
    PartDef panel;
    panel.name = "panel";
    // Centred at height 0.8, the panel spans x from -0.1 to 0.1, y from 0.2 to 1.4 and z from -1.2
    // to 1.2. The gun and the camera both stand on the -x side, so the face that is sprayed is the
    // one in the picture.
    panel.size = {0.2f, 1.2f, 2.4f};
    panel.offset = {0.0f, 0.8f, 0.0f};
    panel.cleanColour = glm::vec4(kPaint, 1.0f);
    VehicleDef car;
    car.name = "car";
    car.parts = {panel};
    car.grime.dust = 0.8f;
    mask = buildVehicle(s, car, {}).SubObjects.at(0)->getComponent<engine::DirtMask>();
    engine::GameObject& gun = s.createObject("Gun");
    gun.transform().setPosition({-4.0f, 1.0f, 0.0f});
    gun.transform().lookAt({0.0f, 1.0f, 0.0f});
    stream = &buildWaterStream(s, gun);
    stream->setActive(true);
    engine::GameObject& eye = s.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({-3.0f, 1.4f, -1.2f});
    eye.transform().lookAt({0.0f, 0.8f, 0.0f});
    camera = &eye.addComponent<engine::Camera>();
    engine::GameObject& sun = s.createObject("Sun");
    sun.addComponent<engine::Light>();
    sun.transform().setPosition({-10.0f, 20.0f, -10.0f});
    sun.transform().lookAt({0.0f, 0.0f, 0.0f});
  });
  stepSeconds(1.5);
  // This is a reference to the stamper's own list, so the hit point is averaged from it now,
  // before the jet stops and the splashes settle.
  const auto& splashes = engine().system<engine::DirtStamper>()->splashes();
  ASSERT_FALSE(splashes.empty()) << "the jet never struck the panel";
  glm::vec3 hit(0.0f);
  for (const auto& s : splashes) hit += s.point;
  hit /= static_cast<float>(splashes.size());
  stream->setActive(false);
  stepSeconds(2.5);

  // An unhit point of the same face, 0.9 m along it; the mask must really be untouched there.
  const glm::vec3 unhit = hit + glm::vec3(0.0f, 0.0f, 0.9f);
  const glm::vec3 faceNormal(-1.0f, 0.0f, 0.0f);
  // Must equal the panel's offset. The part is not turned, so subtracting this is enough to bring
  // a world point into the part's frame for dirtAt.
  const glm::vec3 partCentre(0.0f, 0.8f, 0.0f);
  ASSERT_LT(mask->dirtAt(hit - partCentre, faceNormal), 0.2f);
  ASSERT_EQ(mask->dirtAt(unhit - partCentre, faceNormal), 1.0f);

  renderer.draw(engine(), {kWidth, kHeight});
  glFinish();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  // pixel() assumes no padding between rows, while OpenGL by default pads them to multiples of 4
  // bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());

  const glm::mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
  auto onScreen = [&](glm::vec3 world) {
    const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
    // Dividing by w gives coordinates from -1 to 1, which are then scaled to the frame: (0, 0)
    // lands on pixel (320, 240).
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // glReadPixels rows start at the bottom, like normalised device coordinates.
    return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(kWidth, kHeight));
  };
  const glm::ivec2 hitPx = onScreen(hit), unhitPx = onScreen(unhit);
  for (const glm::ivec2 p : {hitPx, unhitPx}) {
    // Keeps pixel() from reading outside the buffer; a point exactly on the right edge would map
    // to x = 640, one past the last column.
    ASSERT_TRUE(p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) << p.x << "," << p.y;
  }
  const glm::vec3 atHit = pixel(rgb, hitPx), atUnhit = pixel(rgb, unhitPx);
  std::printf("hit pixel %.2f %.2f %.2f, unhit pixel %.2f %.2f %.2f\n", atHit.r, atHit.g, atHit.b, atUnhit.r, atUnhit.g, atUnhit.b);
  // Lighting alters the drawn colour, so the test compares distances to the paint instead of
  // expecting the exact paint colour at the hit.
  EXPECT_LT(glm::distance(atHit, kPaint), glm::distance(atUnhit, kPaint))
      << "hit (" << atHit.r << " " << atHit.g << " " << atHit.b << "), unhit (" << atUnhit.r << " " << atUnhit.g << " "
      << atUnhit.b << ")";
#endif
}
