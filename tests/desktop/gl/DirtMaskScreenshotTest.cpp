// The window's picture of the shipped hatchback's tailgate sprayed on one spot for two seconds: the spot
// reads as paint, the tailgate's far corner as dirt. Runs itself again inside a virtual X server (skipped
// when xvfb-run is missing); WASHDAY_DIRT_SHOT_PNG names a file to keep the picture in.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/content/ContentLoader.h"
#include "game/content/VehicleDef.h"
#include "game/scenes/VehicleBuilder.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/SubObjectController.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SceneTest.h"
#include "tests/support/XvfbRerun.h"

#ifdef WASHDAY_HAVE_DESKTOP
#include "desktop/gl/SceneRenderer.h"
#include "desktop/gl/Screenshot.h"
#include "desktop/platform/Window.h"
#endif

namespace {

// Sprays one spot of a car's tailgate with a simulated jet, draws the result in a real window, and
// compares two pixels with the part's paint and dirt colours. The scene supplies the truth for the
// picture: the mean of the recorded splash points says where the jet landed, and the camera's
// matrices turn that point and a far corner into pixels. Before any pixel is judged, the test
// asserts that the jet struck the right face, that the part is only partly clean, and that both
// points lie in the picture. As above, an outer process starts an inner one that has the display.
constexpr const char* kInsideXvfb = "WASHDAY_DIRT_SHOT_IN_XVFB";
constexpr int kWidth = 640, kHeight = 480;

class DirtMaskScreenshot : public testing_support::SceneTest {};

// Reads from a tightly packed RGB picture kWidth wide and scales bytes to 0..1. The point must lie
// inside the picture, which the test asserts before it samples. For example, (10, 2) starts at
// byte (2 * 640 + 10) * 3 = 3870.
glm::vec3 pixel(const std::vector<unsigned char>& rgb, glm::ivec2 at) {
  const std::size_t i = (static_cast<std::size_t>(at.y) * kWidth + static_cast<std::size_t>(at.x)) * 3;
  return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
}

// A colour's hue and saturation without its brightness, so light and shade do not decide the comparison.
glm::vec3 chroma(glm::vec3 c) { return c / std::max(c.r + c.g + c.b, 1e-3f); }

}  // namespace

TEST_F(DirtMaskScreenshot, SprayedSpotOfTheTailgateReadsAsPaintAndItsFarCornerAsDirt) {
#ifndef WASHDAY_HAVE_DESKTOP
  GTEST_SKIP() << "this build has no desktop front end (WASHDAY_DESKTOP=OFF)";
#else
  const auto rerun = testing_support::rerunUnderXvfb(kInsideXvfb, "DirtMaskScreenshot.*", "640x480x24", std::chrono::seconds(120));
  if (!rerun.inside) {
    if (rerun.missing) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the window cannot be tested here";
    EXPECT_TRUE(rerun.started) << "the virtual X server did not start:\n" << rerun.run.output;
    EXPECT_EQ(rerun.run.status, 0) << rerun.run.output;
    return;
  }

  // The vehicle and part pointers below point into this result, so it has to outlive them.
  const ContentResult content = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
  ASSERT_TRUE(content.ok()) << describe(content.error());
  const VehicleDef* hatchback = content.value().findVehicleType("hatchback");
  ASSERT_NE(hatchback, nullptr);
  const PartDef* tailgateDef = nullptr;
  for (const PartDef& p : hatchback->parts) {
    if (p.name == "tailgate") tailgateDef = &p;
  }
  ASSERT_NE(tailgateDef, nullptr);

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

  // The tailgate's back face looks down -z; a jet behind the car holds on a spot left of its middle.
  const glm::vec3 centre = tailgateDef->offset;
  // The offset is the part's centre, so the back face lies half its depth towards -z: a centre at
  // -1.5 with a depth of 0.2 gives -1.6.
  const float back = centre.z - 0.5f * tailgateDef->size.z;
  const glm::vec3 spot{centre.x - 0.35f, centre.y, back};
  engine::GameObject* stream = nullptr;
  engine::Camera* camera = nullptr;
  ParentObjectController* car = nullptr;
  // The scene's objects are made inside the callback, and the captured pointers carry them out to
  // the steps below.
  open([&](engine::Scene& s) {
    car = &buildVehicle(s, *hatchback, {});
    engine::GameObject& gun = s.createObject("Gun");
    // The gun shares the spot's x, so the jet runs along z without drifting sideways. Where it
    // lands is measured from the splashes below rather than taken from the aim.
    gun.transform().setPosition({spot.x, 1.1f, back - 3.0f});
    gun.transform().lookAt(spot + glm::vec3(0.0f, 0.1f, 0.0f));
    stream = &buildWaterStream(s, gun);
    stream->setActive(true);
    engine::GameObject& eye = s.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0.5f, 1.5f, back - 2.6f});
    eye.transform().lookAt(centre);
    camera = &eye.addComponent<engine::Camera>();
    engine::GameObject& sun = s.createObject("Sun");
    sun.addComponent<engine::Light>();
    sun.transform().setPosition({-10.0f, 20.0f, -10.0f});
    sun.transform().lookAt({0.0f, 0.0f, 0.0f});
  });
  engine::GameObject* tailgate = nullptr;
  // The definition found earlier only describes the part; this looks up the live object built from
  // it, which carries the progress.
  for (const auto& part : car->SubObjects) {
    if (part->name() == "tailgate") tailgate = part.get();
  }
  ASSERT_NE(tailgate, nullptr);
  auto* part = tailgate->getComponent<SubObjectController>();
  stepSeconds(2.0);
  const auto& splashes = engine().system<engine::DirtStamper>()->splashes();
  // This also keeps the mean below from dividing by zero.
  ASSERT_FALSE(splashes.empty()) << "the jet never struck the car";
  glm::vec3 hit(0.0f);
  for (const auto& s : splashes) hit += s.point;
  hit /= static_cast<float>(splashes.size());
  // Within 5 cm of the back plane. Without this check a jet that struck another face would have
  // its pixel compared with the wrong part's colours.
  ASSERT_LT(std::abs(hit.z - back), 0.05f) << "the jet struck the car elsewhere than the tailgate's back";
  // The jet is switched off before the picture is taken, so that it does not stand between the
  // camera and the sprayed spot.
  stream->setActive(false);
  stepSeconds(0.3);
  // The comparison needs a clean spot and a dirty corner on the same part, so the part must be
  // neither nearly untouched nor nearly finished.
  ASSERT_GT(part->progress, 0.3f);
  ASSERT_LT(part->progress, 0.5f);

  renderer.draw(engine(), {kWidth, kHeight});
  glFinish();
  // Saved after drawing and before the pixels are judged, so the picture is there even when the
  // colours fail. A failed write fails the test but lets the checks go on.
  if (const char* keep = std::getenv("WASHDAY_DIRT_SHOT_PNG")) {
    std::string why;
    EXPECT_TRUE(desktop::writeScreenshot(keep, {kWidth, kHeight}, why)) << why;
  }
  std::vector<unsigned char> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());

  const glm::mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
  auto onScreen = [&](glm::vec3 world) {
    const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
    // Dividing by w applies the perspective and gives -1..1 across the picture. The return below
    // maps (0, 0) to pixel (320, 240) and (-0.5, 0.5) to (160, 360).
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // glReadPixels rows start at the bottom, like normalised device coordinates.
    return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(kWidth, kHeight));
  };
  // The far corner: the upper corner of the back face on the other side, clear of the lamps and the edge.
  const glm::vec3 corner{centre.x + 0.5f * tailgateDef->size.x - 0.12f, centre.y + 0.5f * tailgateDef->size.y - 0.1f,
                         back};
  const glm::ivec2 hitPx = onScreen(hit), cornerPx = onScreen(corner);
  for (const glm::ivec2 p : {hitPx, cornerPx}) {
    ASSERT_TRUE(p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) << p.x << "," << p.y;
  }
  const glm::vec3 paint = chroma(glm::vec3(tailgateDef->cleanColour));
  const glm::vec3 dirt = chroma(glm::vec3(tailgateDef->dirtColour));
  const glm::vec3 atHit = pixel(rgb, hitPx), atCorner = pixel(rgb, cornerPx);
  std::printf("spot pixel %.2f %.2f %.2f, far corner pixel %.2f %.2f %.2f\n", atHit.r, atHit.g, atHit.b, atCorner.r,
              atCorner.g, atCorner.b);
  // Each pixel only has to be nearer to one colour than to the other, so no fixed tolerance is
  // needed. A wholly dirty tailgate would fail this check and a wholly clean one the next.
  EXPECT_LT(glm::distance(chroma(atHit), paint), glm::distance(chroma(atHit), dirt)) << "the sprayed spot reads as dirt";
  EXPECT_LT(glm::distance(chroma(atCorner), dirt), glm::distance(chroma(atCorner), paint))
      << "the far corner reads as paint";
#endif
}
