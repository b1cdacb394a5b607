/*
 * Checks the arithmetic that turns anchors, pivots and sizes into rects on the canvas, the scale a
 * canvas picks for a screen, the order in which elements are drawn, and the clamping of an image's
 * fill. The layout tests open a small scene for each case and compare the results with values
 * worked out by hand on a canvas of 1280x720 units. The origin is the top-left corner and y grows
 * downwards, so an anchor of (1, 1) is the bottom-right corner. Parents come before children: a
 * child's rect is worked out from its parent's, including the parent's scale.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiSceneTest.h"

using engine::CanvasRect;
using engine::GameObject;
using engine::Scene;
using engine::UiRect;

namespace {

class Layout : public UiSceneTest {};

void expectRect(const CanvasRect& actual, const CanvasRect& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

}  // namespace

TEST_F(Layout, RectsFollowAnchorsPivotAndParents) {
  struct Case {
    // Names the failing case in the output through SCOPED_TRACE.
    const char* label;
    // Returns the rect to measure, built under `canvas`.
    std::function<UiRect&(Scene&, GameObject& canvas)> build;
    CanvasRect expected;
  };
  // An untouched rect is centred: the middle of the canvas is (640, 360), and 50 units each way
  // give (590,310)-(690,410).
  const std::vector<Case> cases = {
      {"defaults: 100x100 in the middle",
       [](Scene& s, GameObject& c) -> UiRect& { return s.createObject("e", &c).addComponent<UiRect>(); },
       {{590, 310}, {690, 410}}},
      {"pinned to the top-right corner",
       [](Scene& s, GameObject& c) -> UiRect& {
         UiRect& r = s.createObject("e", &c).addComponent<UiRect>();
         // The top-right corner is both anchor and pivot, so the right edge is 1280 - 20 = 1260,
         // and the 200 units of width run left to 1060.
         r.place({1, 0}, {-20, 20}, {200, 50});
         return r;
       },
       {{1060, 20}, {1260, 70}}},
      {"stretched with an inset",
       [](Scene& s, GameObject& c) -> UiRect& {
         UiRect& r = s.createObject("e", &c).addComponent<UiRect>();
         r.stretch(10);
         return r;
       },
       {{10, 10}, {1270, 710}}},
      {"bar stretched along the bottom edge",
       [](Scene& s, GameObject& c) -> UiRect& {
         UiRect& r = s.createObject("e", &c).addComponent<UiRect>();
         // Where the anchors are apart, size is added to the span between them: 1280 - 40 = 1240
         // wide, from 20 to 1260. In y the anchors meet, so 60 is the plain height, ending 10
         // above the bottom edge.
         r.anchorMin = {0, 1};
         r.anchorMax = {1, 1};
         r.pivot = {0.5f, 1};
         r.anchoredPosition = {0, -10};
         r.size = {-40, 60};
         return r;
       },
       {{20, 650}, {1260, 710}}},
      {"child inside a parent, through an object without a rect",
       [](Scene& s, GameObject& c) -> UiRect& {
         GameObject& panel = s.createObject("panel", &c);
         panel.addComponent<UiRect>().place({0, 0}, {100, 100}, {400, 200});
         // Has no rect of its own, so the child measures itself against the panel,
         // (100,100)-(500,300), and the inset of 20 is taken from that.
         GameObject& group = s.createObject("group", &panel);
         UiRect& r = s.createObject("e", &group).addComponent<UiRect>();
         r.stretch(20);
         return r;
       },
       {{120, 120}, {480, 280}}},
      {"child of a parent scaled 2x about its centre pivot",
       [](Scene& s, GameObject& c) -> UiRect& {
         GameObject& panel = s.createObject("panel", &c);
         UiRect& p = panel.addComponent<UiRect>();
         p.place({0, 0}, {300, 200}, {400, 200});
         // Set after place() so that the centre pivot is the one that counts; (300, 200) is then
         // the middle of the panel. Scaled about it the panel covers (-100,0)-(700,400), and the
         // child's inset of 20 doubles to 40, giving (-60,40)-(660,360).
         p.pivot = {0.5f, 0.5f};
         panel.transform().setLocalScale({2, 2, 1});
         UiRect& r = s.createObject("e", &panel).addComponent<UiRect>();
         r.stretch(20);
         return r;
       },
       {{-60, 40}, {660, 360}}},
      {"child of a parent scaled 2x about its top-left pivot",
       [](Scene& s, GameObject& c) -> UiRect& {
         GameObject& panel = s.createObject("panel", &c);
         // The top-left corner stays fixed when scaled, so the panel covers (100,100)-(900,500)
         // and the doubled inset gives (140,140)-(860,460).
         panel.addComponent<UiRect>().place({0, 0}, {100, 100}, {400, 200});
         panel.transform().setLocalScale({2, 2, 1});
         UiRect& r = s.createObject("e", &panel).addComponent<UiRect>();
         r.stretch(20);
         return r;
       },
       {{140, 140}, {860, 460}}},
      {"the canvas's own rect fills the canvas whatever its fields",
       [](Scene&, GameObject& c) -> UiRect& {
         UiRect& r = c.addComponent<UiRect>();
         r.place({1, 1}, {5, 5}, {10, 10});
         return r;
       },
       {{0, 0}, {1280, 720}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Points at a component owned by the open scene, so it is measured before the next case opens
    // another.
    UiRect* measured = nullptr;
    open([&](Scene& s) { measured = &c.build(s, makeCanvas(s)); });
    expectRect(measured->screenRect(), c.expected);
  }
}

TEST_F(Layout, CanvasKeepsReferenceScaleAlongTheMatchedAxisAndNeverGetsNarrowerThanTheLayout) {
  struct Case {
    glm::vec2 pixels;
    float match;
    float scale;
    glm::vec2 size;
    float density = 1.0f;
    float zoom = 1.0f;
  };
  // A match of 0.5 takes the geometric mean of the two ratios: 1920/1280 = 1.5 by width and
  // 720/720 = 1 by height, so sqrt(1.5), about 1.225.
  const float blended = std::sqrt(1.5f);
  // At a match of 1, 1024x768 would get 1.067 by height, but the width allows only 0.8, so 0.8
  // wins and the canvas grows to 960 units tall. 800x600 would get 0.625 by width and stops at the
  // floor of 0.7. The floor grows with density: 0.7 * 3 = 2.1.
  const Case cases[] = {
      {{2560, 1440}, 0.5f, 2.0f, {1280, 720}},
      {{1920, 720}, 1.0f, 1.0f, {1920, 720}},
      {{1920, 720}, 0.0f, 1.5f, {1280, 480}},
      {{1920, 720}, 0.5f, blended, {1920 / blended, 720 / blended}},
      // By height, the desktop's way: 4:3 windows are narrower than the layout, so the width decides there.
      {{3840, 2160}, 1.0f, 3.0f, {1280, 720}},
      // Never below 0.7 pixels a unit at one pixel a point: the layout gets fewer units instead.
      {{800, 600}, 1.0f, 0.7f, {800 / 0.7f, 600 / 0.7f}},
      {{1024, 768}, 1.0f, 0.8f, {1280, 960}},
      {{2560, 1080}, 1.0f, 1.5f, {2560 / 1.5f, 720}},
      // A phone upright at three pixels a point: 0.7 points a unit, whatever the width asks.
      {{1170, 2532}, 1.0f, 2.1f, {1170 / 2.1f, 2532 / 2.1f}, 3.0f},
      {{2532, 1170}, 1.0f, 2.1f, {2532 / 2.1f, 1170 / 2.1f}, 3.0f},
      // A zoom grows every unit on top of the rules above; a density or zoom out of range reads as 1.
      {{1280, 720}, 1.0f, 1.5f, {1280 / 1.5f, 480}, 1.0f, 1.5f},
      {{1170, 2532}, 1.0f, 2.1f * 1.5f, {1170 / 3.15f, 2532 / 3.15f}, 3.0f, 1.5f},
      {{1280, 720}, 1.0f, 1.0f, {1280, 720}, -2.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels.x);
    engine::Canvas* canvas = nullptr;
    open([&](Scene& s) { canvas = makeCanvas(s).getComponent<engine::Canvas>(); });
    // Before it is told of a screen, a canvas has the size of the reference layout.
    EXPECT_EQ(canvas->size(), glm::vec2(1280, 720));
    canvas->matchWidthOrHeight = c.match;
    canvas->setScreenSize(c.pixels, c.density, c.zoom);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, c.size.x, 1e-2f);
    EXPECT_NEAR(canvas->size().y, c.size.y, 1e-2f);
    // The far corner of the screen must land on the far edge of the canvas, which ties the pointer
    // conversion to the same scale as the layout.
    EXPECT_NEAR(canvas->screenToCanvas(c.pixels).x, c.size.x, 1e-2f);
    // A screen without width, such as a minimised window can report, is ignored and the last scale
    // is kept, so nothing is divided by zero.
    canvas->setScreenSize({0, 100});
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
  }
}

TEST_F(Layout, DrawOrderIsCanvasOrderThenTreeOrder) {
  open([&](Scene& s) {
    // Made first but given a higher order than Back, so the order of creation alone would give the
    // wrong list.
    GameObject& front = makeCanvas(s, "Front", 2);
    element(s, front, "front.a", {0, 0}, {10, 10});
    GameObject& back = makeCanvas(s, "Back", 1);
    GameObject& panel = element(s, back, "back.panel", {0, 0}, {10, 10});
    element(s, panel, "back.panel.child", {0, 0}, {10, 10});
    element(s, back, "back.hidden", {0, 0}, {10, 10}).setActive(false);
    // A nested canvas draws as its own tree, by its own order.
    GameObject& nested = s.createObject("Nested", &panel);
    // Sits inside Back's panel, yet its order of 3 puts its element after Front's, and it is not
    // listed among the panel's children.
    nested.addComponent<engine::Canvas>().sortOrder = 3;
    element(s, nested, "nested.a", {0, 0}, {10, 10});
    element(s, back, "back.last", {0, 0}, {10, 10});
    GameObject& off = makeCanvas(s, "Off", 0);
    // Disabling the canvas component drops its whole tree, just as an inactive object drops out of
    // an enabled canvas.
    off.getComponent<engine::Canvas>()->setEnabled(false);
    element(s, off, "off.a", {0, 0}, {10, 10});
  });
  std::vector<std::string> names;
  for (const engine::UiElement& e : engine::collectUiElements(engine())) names.push_back(e.rect->name());
  EXPECT_EQ(names, (std::vector<std::string>{"back.panel", "back.panel.child", "back.last", "front.a", "nested.a"}));
}

// NaN is the special case: it compares false with everything, so a clamp made of plain comparisons
// could let it through; here it has to read as empty. Infinity clamps to full like any other large
// value.
TEST(ImageFill, AmountIsClampedToUnitRange) {
  const struct {
    float in;
    float out;
  } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {7.0f, 1.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const auto& c : cases) {
    engine::Image image;
    image.setFillAmount(c.in);
    EXPECT_EQ(image.fillAmount(), c.out) << c.in;
  }
}
