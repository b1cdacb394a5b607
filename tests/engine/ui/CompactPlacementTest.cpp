/*
 * Checks how UI placement adapts to the shape of the canvas and to the player's text size. The
 * tests report a screen size, density and zoom to the engine and size the canvases from them; the
 * canvas size gives a shape, and a change of shape makes a rect take the place meant for it or
 * return to its usual one. Rects that may shrink are scaled down to fit small canvases, along with
 * what they hold. The expected numbers come from the canvas size in units, which is the pixel size
 * divided by the scale.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <vector>

#include "engine/settings/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CompactPlacement.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiSceneTest.h"

using engine::CanvasShape;
using engine::Placement;

namespace {

class CompactLayout : public UiSceneTest {
 protected:
  // The screen the front end reports, laid out as the UI's input pass does.
  void screen(glm::ivec2 pixels, float density = 1.0f, float zoom = 1.0f) {
    // Order matters: the canvases are sized from the values stored in the engine, so all three are
    // set first.
    engine().setScreenSize(pixels);
    engine().setScreenDensity(density);
    engine().setUiZoom(zoom);
    engine::sizeCanvases(engine());
  }
};

TEST(CanvasShapeOf, UprightNarrowAndLowOrSmallCanvasesHaveTheirOwnShape) {
  struct Case {
    glm::vec2 size;
    CanvasShape shape;
  };
  // Size decides as well as proportion: 1143x857 and 933x700 are both about 4:3, yet only the
  // larger is Usual. The phone canvas 557x1206 is Narrow upright and Low when turned.
  const Case cases[] = {
      {{1280, 720}, CanvasShape::Usual},   {{1143, 857}, CanvasShape::Usual},   {{1171, 1686}, CanvasShape::Tall},
      {{557, 1206}, CanvasShape::Narrow},  {{514, 1114}, CanvasShape::Narrow},  {{1206, 557}, CanvasShape::Low},
      {{905, 509}, CanvasShape::Low},      {{933, 700}, CanvasShape::Low},      {{1045, 1040}, CanvasShape::Low},
      {{850, 800}, CanvasShape::Low},      {{1680, 639}, CanvasShape::Low},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::shapeOf(c.size), c.shape) << c.size.x << "x" << c.size.y;
  }
}

TEST_F(CompactLayout, ARectTakesThePlaceOfTheShapeItsCanvasHasAndGoesBackWhenTheScreenTurnsAgain) {
  engine::UiRect* rect = nullptr;
  open([&](engine::Scene& s) {
    engine::GameObject& o = element(s, makeCanvas(s), "Play", {100, 100}, {220, 70});
    rect = o.getComponent<engine::UiRect>();
    auto& compact = o.addComponent<engine::CompactPlacement>();
    // The anchor is also the pivot here, so the narrow place is centred along the bottom: its
    // lower edge is at h - 30 and its upper edge at h - 110. The low place hangs 20 units in from
    // the bottom-right corner.
    compact.narrow = Placement::fixed({0.5f, 1.0f}, {0, -30}, {240, 80});
    compact.low = Placement::fixed({1.0f, 1.0f}, {-20, -20}, {200, 70});
  });
  struct Step {
    glm::ivec2 pixels;
    float density;
    engine::CanvasRect expected;
  };
  // Upright phone: 0.7 points a unit at three pixels a point gives a 557x1206 canvas.
  const float w = 1170.0f / 2.1f, h = 2532.0f / 2.1f;
  // The phone and the desktop each come back later in the list, so a place is checked both when
  // first taken and when returned to.
  const Step steps[] = {
      {{1280, 720}, 1.0f, {{100, 100}, {320, 170}}},
      {{1170, 2532}, 3.0f, {{w / 2 - 120, h - 110}, {w / 2 + 120, h - 30}}},
      {{2532, 1170}, 3.0f, {{h - 220, w - 90}, {h - 20, w - 20}}},
      // A tablet upright: no tall place given, so the usual one.
      {{1640, 2360}, 2.0f, {{100, 100}, {320, 170}}},
      {{1170, 2532}, 3.0f, {{w / 2 - 120, h - 110}, {w / 2 + 120, h - 30}}},
      {{1280, 720}, 1.0f, {{100, 100}, {320, 170}}},
  };
  for (const Step& st : steps) {
    screen(st.pixels, st.density);
    const engine::CanvasRect r = rect->screenRect();
    EXPECT_NEAR(r.min.x, st.expected.min.x, 0.01f) << st.pixels.x;
    EXPECT_NEAR(r.min.y, st.expected.min.y, 0.01f) << st.pixels.x;
    EXPECT_NEAR(r.max.x, st.expected.max.x, 0.01f) << st.pixels.x;
    EXPECT_NEAR(r.max.y, st.expected.max.y, 0.01f) << st.pixels.x;
  }
}

TEST_F(CompactLayout, ATallPlaceIsTakenOnAnUprightTabletAndTheListenerHearsEveryShape) {
  engine::UiRect* rect = nullptr;
  std::vector<CanvasShape> heard;
  open([&](engine::Scene& s) {
    engine::GameObject& o = element(s, makeCanvas(s), "Card", {100, 100}, {220, 70});
    rect = o.getComponent<engine::UiRect>();
    // Only the tall place is filled in; the other shapes fall back on the place the rect had when
    // the scene was built.
    auto& compact = o.addComponent<engine::CompactPlacement>();
    compact.tall = Placement::fixed({0, 0}, {10, 20}, {300, 900});
    compact.onShapeChange = [&heard](CanvasShape shape) { heard.push_back(shape); };
  });
  // 2 pixels a point at 0.7 points a unit gives a scale of 1.4, so the canvas is about 1171x1686,
  // which is Tall.
  screen({1640, 2360}, 2.0f);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(10, 20));
  EXPECT_EQ(rect->size, glm::vec2(300, 900));
  screen({1170, 2532}, 3.0f);  // narrow: no place of its own, the usual one
  EXPECT_EQ(rect->size, glm::vec2(220, 70));
  screen({1171, 2533}, 3.0f);  // the same shape again says nothing
  screen({1280, 720});
  // Four screens but three entries, because the one-pixel change kept the shape. The first entry
  // is Tall, so the Usual shape the scene opens with is not announced.
  EXPECT_EQ(heard, (std::vector<CanvasShape>{CanvasShape::Tall, CanvasShape::Narrow, CanvasShape::Usual}));
}

TEST_F(CompactLayout, APlaceIsPutOnlyWhenTheShapeChangesSoAMoveInBetweenStays) {
  engine::UiRect* rect = nullptr;
  open([&](engine::Scene& s) {
    engine::GameObject& o = element(s, makeCanvas(s), "Slider", {0, 0}, {100, 100});
    rect = o.getComponent<engine::UiRect>();
    o.addComponent<engine::CompactPlacement>().narrow = Placement::fixed({0, 0}, {10, 10}, {50, 50});
  });
  screen({1170, 2532}, 3.0f);
  rect->anchoredPosition = {30, 40};  // a tween sliding it in
  // One pixel more gives a new canvas size but the same Narrow shape. If the place were put again
  // on every resize, a running slide would be thrown back to (10, 10).
  screen({1171, 2533}, 3.0f);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(30, 40));
  screen({1280, 720});
  // The usual place is the one from before the first change; the move to (30, 40) made while
  // narrow does not leak into it.
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
  EXPECT_EQ(rect->size, glm::vec2(100, 100));
}

TEST_F(CompactLayout, AFixedCardShrinksWithWhatItHoldsToFitASmallerScreenAndAStretchedOneNever) {
  engine::UiRect *card = nullptr, *button = nullptr, *layer = nullptr;
  open([&](engine::Scene& s) {
    engine::GameObject& canvas = makeCanvas(s);
    engine::GameObject& c = s.createObject("Card", &canvas);
    card = &c.addComponent<engine::UiRect>();
    card->size = {640, 440};
    card->shrinkToFit = true;
    engine::GameObject& b = s.createObject("Ok", &c);
    button = &b.addComponent<engine::UiRect>();
    button->place({0.5f, 1.0f}, {0, -30}, {220, 70});
    b.addComponent<engine::Button>();
    engine::GameObject& l = s.createObject("Layer", &canvas);
    layer = &l.addComponent<engine::UiRect>();
    layer->stretch();
    // Set on the stretched layer as well, to show that the flag does nothing on a rect that
    // already follows its parent's size.
    layer->shrinkToFit = true;
  });
  screen({1280, 720});
  EXPECT_EQ(card->screenRect().size(), glm::vec2(640, 440));
  EXPECT_EQ(layer->screenRect().size(), glm::vec2(1280, 720));

  screen({1170, 2532}, 3.0f);
  const float w = 1170.0f / 2.1f;
  // Keeps 12 units free on each side: (557.1 - 24) / 640 is about 0.833, so the card becomes about
  // 533x367.
  const float fit = (w - 24.0f) / 640.0f;
  const engine::CanvasRect r = card->screenRect();
  EXPECT_NEAR(r.size().x, w - 24.0f, 0.01f);
  EXPECT_NEAR(r.size().y, 440.0f * fit, 0.01f);
  EXPECT_NEAR(r.min.x, 12.0f, 0.01f);
  const engine::CanvasRect ok = button->screenRect();
  EXPECT_NEAR(ok.size().x, 220.0f * fit, 0.01f);
  // The button's offset shrinks with its size, so the gap below it is 30 * 0.833, about 25 units.
  EXPECT_NEAR(ok.max.y, r.max.y - 30.0f * fit, 0.01f);
  EXPECT_EQ(layer->screenRect().size(), glm::vec2(w, 2532.0f / 2.1f));
  // A tap lands where the button is drawn.
  const auto elements = engine::collectUiElements(engine());
  const int hit = engine::hitTest(elements, ok.center());
  // The index is negative when nothing is hit, so it must be checked before it is used below. The
  // full-size layer made after the card does not block the hit.
  ASSERT_GE(hit, 0);
  EXPECT_EQ(elements[static_cast<std::size_t>(hit)].rect, button);
}

TEST_F(CompactLayout, TheTextSizeLaysTheUiOutLargerByItsSquareRootAndBackAtOneHundredPercent) {
  engine::Canvas* canvas = nullptr;
  open([&](engine::Scene& s) { canvas = makeCanvas(s).getComponent<engine::Canvas>(); });
  engine::PlayerSettings& settings = engine::installPlayerSettings(engine());
  engine().setScreenSize({1280, 720});
  struct Case {
    float textScale;
    float unitPixels;
  };
  // At 1280x720 the scale without settings is 1, so a text size of 2 gives 1.414 pixels a unit and
  // a canvas about 905 units wide. The case of 1 comes last, so it checks the way back from a
  // larger size.
  for (const Case& c : {Case{2.0f, std::sqrt(2.0f)}, Case{1.5f, std::sqrt(1.5f)}, Case{1.0f, 1.0f}}) {
    settings.textScale = c.textScale;
    // Writing the field, announcing the change and stepping a frame come in this order, so the
    // frame lays out with the new size.
    settings.changed();
    step();
    EXPECT_NEAR(canvas->scaleFactor(), c.unitPixels, 1e-4f) << c.textScale;
    EXPECT_NEAR(canvas->size().x, 1280.0f / c.unitPixels, 0.01f) << c.textScale;
  }
}

}  // namespace
