/*
 * Runs small scenes through RenderSystem into a NullRenderer of 800 by 600 and checks what each
 * recorded frame holds: the size, the camera and light by object name, the meshes and the UI. The
 * fixture adds the system to the engine and attaches its own renderer, so a test opens a scene,
 * clears the record, steps once and reads frames(). The last test leaves the record aside and
 * checks that a screen size handed to the engine reaches the camera's aspect and the canvas's
 * scale on the next step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::NullRenderer;

class NullRendererTest : public testing_support::SceneTest {
 public:
  NullRendererTest() {
    // The engine is given the system to own; the fixture keeps a plain pointer so that tests can
    // detach and attach the renderer later.
    system = &engine().addSystem(std::make_unique<engine::RenderSystem>());
    system->attach(&renderer);
  }

  engine::MeshRenderer& part(engine::Scene& s, const std::string& name, engine::MeshShape shape) {
    engine::GameObject& o = s.createObject(name);
    o.addComponent<engine::MeshFilter>(engine::Mesh{.shape = shape});
    // The same material goes in twice, which is where the count of 2 materials per drawn mesh
    // comes from.
    return o.addComponent<engine::MeshRenderer>(std::vector{body, body});
  }
  engine::Camera& camera(engine::Scene& s) {
    engine::GameObject& o = s.createObject("View");
    o.setTag("MainCamera");
    return o.addComponent<engine::Camera>();
  }

  std::shared_ptr<engine::Material> body = std::make_shared<engine::Material>("Body");
  NullRenderer renderer{{800, 600}};
  engine::RenderSystem* system = nullptr;
};

TEST_F(NullRendererTest, AFrameRecordsTheCameraLightDrawnMeshesAndUi) {
  open([&](engine::Scene& s) {
    camera(s);
    s.createObject("Sun").addComponent<engine::Light>();
    part(s, "Door", engine::MeshShape::RoundedBox);
    part(s, "Hood", engine::MeshShape::Box).setEnabled(false);
    part(s, "Roof", engine::MeshShape::Box).gameObject().setActive(false);
    // With no MeshFilter beside it, this renderer is enabled and active but has no mesh to draw.
    s.createObject("Ghost").addComponent<engine::MeshRenderer>(std::vector{body});
    engine::GameObject& canvas = s.createObject("Hud");
    canvas.addComponent<engine::Canvas>();
    s.createObject("Play", &canvas).addComponent<engine::UiRect>().place(glm::vec2(0.0f), {10, 10}, {100, 40});
    engine::GameObject& hidden = s.createObject("Hidden", &canvas);
    hidden.addComponent<engine::UiRect>().place(glm::vec2(0.0f), {10, 60}, {100, 40});
    hidden.setActive(false);
  });
  // Drops whatever was recorded while the scene opened, so the single frame counted below comes
  // from this step.
  renderer.clear();
  step();

  ASSERT_EQ(renderer.frames().size(), 1u);
  const NullRenderer::Frame& f = renderer.frames()[0];
  EXPECT_EQ(f.size, glm::ivec2(800, 600));
  EXPECT_EQ(f.camera, "View");
  EXPECT_EQ(f.light, "Sun");
  // Only the enabled renderer with a mesh on an active object draws.
  ASSERT_EQ(f.meshes.size(), 1u);
  EXPECT_EQ(f.meshes[0].object, "Door");
  EXPECT_EQ(f.meshes[0].mesh.shape, engine::MeshShape::RoundedBox);
  EXPECT_EQ(f.meshes[0].materials, 2u);
  // Membership is tested instead of an exact list, so the test does not fix which other entries
  // the UI list holds or their order.
  EXPECT_THAT(f.ui, testing::Contains("Play"));
  EXPECT_THAT(f.ui, testing::Not(testing::Contains("Hidden")));
  EXPECT_TRUE(f.ended);
}

TEST_F(NullRendererTest, FramesThatDrawLessOrNothing) {
  const struct Case {
    const char* name;
    std::function<void(NullRendererTest&, engine::Camera&)> change;
    std::size_t frames;
    // Empty means that no camera is recorded, and then no mesh is expected either.
    const char* camera;
  } cases[] = {
      {"a disabled camera draws the sky only", [](NullRendererTest&, engine::Camera& c) { c.setEnabled(false); }, 1,
       ""},
      {"an untagged camera still views the scene",
       [](NullRendererTest&, engine::Camera& c) { c.gameObject().setTag("Untagged"); }, 1, "View"},
      {"a minimised window draws no frame", [](NullRendererTest& t, engine::Camera&) { t.renderer.resize({0, 0}); },
       0, ""},
      {"a detached renderer is not asked", [](NullRendererTest& t, engine::Camera&) { t.system->detach(); }, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both calls undo what an earlier row may have left behind: a size of 0 by 0 from the
    // minimised window, or a system without a renderer from the detached one.
    renderer.resize({800, 600});
    system->attach(&renderer);
    engine::Camera* cam = nullptr;
    open([&](engine::Scene& s) {
      cam = &camera(s);
      part(s, "Door", engine::MeshShape::Box);
    });
    // Applied after the scene is open, because the change needs a live camera, and before the
    // clear, so the recorded frame already shows it.
    c.change(*this, *cam);
    renderer.clear();
    step();
    ASSERT_EQ(renderer.frames().size(), c.frames);
    // Without a frame there is no frames()[0] to look at.
    if (c.frames == 0) continue;
    EXPECT_EQ(renderer.frames()[0].camera, c.camera);
    // The mesh count follows from the camera: "View" sees the one Door, while an empty name means
    // nothing was viewed and 0 meshes.
    EXPECT_EQ(renderer.frames()[0].meshes.size(), std::string(c.camera).empty() ? 0u : 1u);
  }
}

}  // namespace

namespace {

// The engine owns the view's aspect and the canvases' size: a front end hands the screen size over and a
// renderer only reads. Headless nothing is handed, so both keep their defaults.
TEST_F(NullRendererTest, TheHandedScreenSizeSetsTheCanvasesAndTheViewAspectBeforeDrawing) {
  engine::Camera* view = nullptr;
  engine::Canvas* hud = nullptr;
  open([&](engine::Scene& s) {
    view = &camera(s);
    hud = &s.createObject("Hud").addComponent<engine::Canvas>();
  });
  // No size has been handed over yet, so this frame shows the defaults.
  step();
  EXPECT_FLOAT_EQ(view->aspect, 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(hud->scaleFactor(), 1.0f);

  struct Case {
    glm::ivec2 handed;
    float aspect;  // what the view has after the next frame
    float scale;
  };
  // The rows run in order on one scene, and the last depends on the one before it. 2560 / 1280
  // gives a scale of 2, and a square of 1440 gives an aspect of 1 and a scale of 1440 / 1280 =
  // 1.125, which the size with a zero width must then leave alone.
  const Case cases[] = {
      {{2560, 1440}, 16.0f / 9.0f, 2.0f},
      {{1440, 1440}, 1.0f, 1440.0f / 1280.0f},  // narrower than the reference: the width limit holds
      {{0, 600}, 1.0f, 1440.0f / 1280.0f},      // an empty size is ignored: the last one stays
  };
  for (const Case& c : cases) {
    engine().setScreenSize(c.handed);
    // The new size is looked at after a whole frame, since the aspect is promised for the next
    // frame and not at the call itself.
    step();
    EXPECT_FLOAT_EQ(view->aspect, c.aspect) << c.handed.x << "x" << c.handed.y;
    EXPECT_FLOAT_EQ(hud->scaleFactor(), c.scale) << c.handed.x << "x" << c.handed.y;
  }
}

}  // namespace
