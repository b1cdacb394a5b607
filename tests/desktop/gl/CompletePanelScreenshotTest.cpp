// The window's picture of the first level's complete panel: behind the card the yard is drawn, dimmed,
// with the clean car in it. Runs itself again inside a virtual X server (skipped when xvfb-run is missing).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/content/ContentLoader.h"
#include "game/level/TimerScript.h"
#include "game/player/SprayView.h"
#include "game/scenes/GameScenes.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/SubObjectController.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SceneTest.h"
#include "tests/support/XvfbRerun.h"

#ifdef WASHDAY_HAVE_DESKTOP
#include "desktop/gl/RenderTier.h"
#include "desktop/gl/SceneRenderer.h"
#include "desktop/gl/ui/UiRenderer.h"
#include "engine/render/SceneView.h"
#include "desktop/platform/Window.h"
#endif

namespace {

// Plays the first level to its end in a real window, draws the world and then the interface into
// one framebuffer, and judges the picture by counting pixels in its left two fifths. The test body
// runs in two processes: the outer one only starts the inner one and checks its exit status, while
// the inner one has a display and does the rest. Each step leans on the one before: the window
// opens before the renderers start, the dialogs are clicked away before the car is washed, and the
// panel must exist before anything is drawn.
constexpr const char* kInsideXvfb = "WASHDAY_COMPLETE_SHOT_IN_XVFB";
constexpr int kWidth = 640, kHeight = 360;

class CompletePanelScreenshot : public testing_support::SceneTest {};

}  // namespace

TEST_F(CompletePanelScreenshot, TheYardAndTheCleanCarShowBehindThePanel) {
#ifndef WASHDAY_HAVE_DESKTOP
  GTEST_SKIP() << "this build has no desktop front end (WASHDAY_DESKTOP=OFF)";
#else
  const auto rerun = testing_support::rerunUnderXvfb(kInsideXvfb, "CompletePanelScreenshot.*", "640x360x24", std::chrono::seconds(120));
  if (!rerun.inside) {
    // Only a missing tool skips the test. A server that does not start, or an inner run that ends
    // with a status other than 0, fails it.
    if (rerun.missing) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the window cannot be tested here";
    EXPECT_TRUE(rerun.started) << "the virtual X server did not start:\n" << rerun.run.output;
    EXPECT_EQ(rerun.run.status, 0) << rerun.run.output;
    return;
  }

  desktop::Window window;
  desktop::DisplaySettings placement;
  placement.width = kWidth;
  placement.height = kHeight;
  ASSERT_TRUE(window.open("complete panel", placement)) << window.error();
  const auto look = desktop::lookOf(window.softwareRenderer() ? engine::QualityTier::Low : engine::QualityTier::High);
  desktop::SceneRenderer scene;
  desktop::UiRenderer ui;
  std::string error;
  ASSERT_TRUE(scene.init(look, error)) << error;
  ASSERT_TRUE(ui.init(error)) << error;

  TimerScript::canRunTimer = false;
  ContentResult loaded = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
  ASSERT_TRUE(loaded.ok());
  // A copy, so the change to the ads below leaves the loaded result as it was.
  GameContent content = loaded.value();
  content.ads.count = 1.0e6f;
  const VehicleDef* car = content.findVehicleType(content.levels.at(0).vehicles.at(0).type);
  ASSERT_NE(car, nullptr);
  const glm::vec3 paint(car->parts.at(0).cleanColour);
  prefs().setInt("SelectedLevel", 0);
  registerGameScenes(engine(), content);
  ASSERT_TRUE(openGameplayScene(engine()));
  step(3);
  // Each of the at most 40 rounds clicks one dialog and then searches afresh, since a click can
  // change what is on screen. The quarter-second waits add up to 10 seconds before the search for
  // the button is given up.
  for (int waits = 0; waits < 40 && !engine().find("FireButton"); ++waits) {
    for (const char* dialog : {"SkipButton", "ObjOkButton", "OkButton"}) {
      if (engine().find(dialog)) {
        engine::clickByName(engine(), dialog);
        step(2);
        break;
      }
    }
    stepSeconds(0.25);
  }
  ASSERT_TRUE(engine().find("FireButton"));

  // Every part washed at once, as if the player had just finished: the level ends and the panel opens.
  std::vector<ParentObjectController*> vehicles = engine().findObjectsOfType<ParentObjectController>();
  // Only the first vehicle is washed below, so a second one would leave the level partly dirty.
  ASSERT_EQ(vehicles.size(), 1u);
  for (const auto& part : vehicles[0]->SubObjects) {
    auto* sub = part ? part->getComponent<SubObjectController>() : nullptr;
    if (!sub) continue;
    sub->progress = 1.0f;
    sub->ChangeAlphaColor(1.0f);
  }
  SprayView* view = engine().findObjectOfType<SprayView>();
  ASSERT_NE(view, nullptr);
  // The hit is reported after every part has its full progress, so whatever reads the parts in the
  // following steps finds the whole car washed.
  view->noteHit(vehicles[0]->gameObject());
  stepSeconds(4.0);
  ASSERT_NE(engine().find("completeScreen"), nullptr);

  engine().setScreenSize({kWidth, kHeight});
  engine::applyScreenSize(engine());
  // The scene goes first and the interface over it; the other way round the yard would cover the
  // card.
  scene.draw(engine(), {kWidth, kHeight});
  ui.draw(engine(), {kWidth, kHeight}, 0.0);
  glFinish();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  // Rows are read without padding, as the index below expects. At 640 pixels a row is 1920 bytes,
  // a multiple of the default 4, but another width might not be.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());

  // The card stands on the right; the left of the picture is the yard behind the panel's dimming.
  int dark = 0, painted = 0, total = 0;
  // Dividing by the sum makes the three parts add up to 1, which takes the brightness out. It
  // needs a paint that is not pure black.
  const glm::vec3 hue = paint / (paint.r + paint.g + paint.b);
  for (int y = 0; y < kHeight; ++y) {
    // Columns 0 to 255 of 640, so 256 * 360 = 92160 pixels are counted.
    for (int x = 0; x < kWidth * 2 / 5; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
      const glm::vec3 c = glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
      const float sum = c.r + c.g + c.b;
      ++total;
      // Near black means under 0.05 a channel on average, about 13 of 255. Testing it first also
      // keeps the division by the sum below away from zero.
      if (sum < 0.15f) ++dark;
      // Shading and the dimming shift the shade a little, not the hue: grey pad and green lawn lie far off.
      else if (glm::distance(c / sum, hue) < 0.15f) ++painted;
    }
  }
  std::printf("left of the card: %d of %d pixels near black, %d of the car's paint\n", dark, total, painted);
  // Of 92160 pixels fewer than 69120 may be near black, and more than 1843 must show the paint.
  EXPECT_LT(dark, total * 3 / 4) << "the panel stands on a black screen";
  EXPECT_GT(painted, total / 50) << "the clean car is not in the picture behind the panel";
#endif
}
