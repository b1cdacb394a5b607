/*
 * Checks which button a press reaches, and when a press counts as a click. Every test builds a
 * canvas with the button "Play", lets a callback change the scene around it, and steps one frame.
 * It then presses either by pointer at a canvas position or by asking the UI system to click a
 * button directly, and reads the shared click counter and the log. Rebuilding the scene does not
 * reset the counter, so the tests that loop over cases clear it themselves.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQueries.h"
#include "tests/engine/ui/UiSceneTest.h"

using engine::Button;
using engine::GameObject;
using engine::Scene;

namespace {

// A canvas with one button "Play" whose rect is (100,100)-(300,200); the cases change the scene around it.
class ButtonClicks : public UiSceneTest {
 public:
  // Both pointers refer to objects in the open scene, and each build() replaces them.
  GameObject* canvas = nullptr;
  Button* play = nullptr;
  int clicks = 0;

  // The callback runs inside the scene's opening, after Play exists, so it can reparent, disable
  // or cover the button. An empty callback is allowed and leaves the plain scene.
  void build(const std::function<void(ButtonClicks&, Scene&)>& arrange) {
    open([&](Scene& s) {
      canvas = &makeCanvas(s);
      GameObject& o = element(s, *canvas, "Play", {100, 100}, {200, 100});
      play = &o.addComponent<Button>();
      play->onClick.addSceneListener([this] { ++clicks; });
      if (arrange) arrange(*this, s);
    });
    step();
  }
};

// The centre of Play's rect. It also lies inside the overlapping "Other" button at
// (150,120)-(350,220) in the last press case.
const glm::vec2 kOnPlay{200, 150};

// One scene with two ways to press. The pointer goes to whatever lies on top at a point; the bot
// names its button and is refused only when something stops that button from being pressed.
struct ClickCase {
  const char* label;
  std::function<void(ButtonClicks&, Scene&)> arrange;
  bool pointerClicks;
  bool botClicks;
  const char* loggedReason;  // nullptr when the press goes through
};

}  // namespace

TEST_F(ButtonClicks, WhoGetsThePress) {
  const std::vector<ClickCase> cases = {
      {"plain button", nullptr, true, true, nullptr},
      {"object inactive", [](ButtonClicks& t, Scene&) { t.play->gameObject().setActive(false); }, false, false,
       "not active in the hierarchy"},
      {"parent inactive", [](ButtonClicks& t, Scene&) { t.canvas->setActive(false); }, false, false,
       "not active in the hierarchy"},
      {"button component disabled", [](ButtonClicks& t, Scene&) { t.play->setEnabled(false); }, false, false,
       "disabled"},
      {"not interactable", [](ButtonClicks& t, Scene&) { t.play->setInteractable(false); }, false, false,
       "not interactable"},
      {"blocking panel drawn over it",
       [](ButtonClicks& t, Scene& s) {
         // Added to the same canvas after Play, so it is drawn later and lies on top. Its size is
         // the whole canvas, so it covers the button completely.
         t.element(s, *t.canvas, "Pause Panel", {0, 0}, {1280, 720}).getComponent<engine::UiRect>()->blocksRaycasts =
             true;
       },
       false, false, "covered by 'Pause Panel'"},
      {"blocking panel on a canvas made later but sorted under",
       [](ButtonClicks& t, Scene& s) {
         // Raises Play's canvas above the new one at order 0, so the sort order has to win over
         // the order of creation.
         t.canvas->getComponent<engine::Canvas>()->sortOrder = 1;
         GameObject& under = t.makeCanvas(s, "Background Canvas", 0);
         t.element(s, under, "Wallpaper", {0, 0}, {1280, 720}).getComponent<engine::UiRect>()->blocksRaycasts = true;
       },
       true, true, nullptr},
      {"blocking panel on a canvas sorted over",
       [](ButtonClicks& t, Scene& s) {
         GameObject& top = t.makeCanvas(s, "Overlay", 5);
         t.element(s, top, "Modal", {0, 0}, {1280, 720}).getComponent<engine::UiRect>()->blocksRaycasts = true;
       },
       false, false, "covered by 'Modal'"},
      {"blocking panel drawn before it (under it)",
       [](ButtonClicks& t, Scene& s) {
         // Created after Play, so as a sibling it would cover the button; making it Play's parent
         // moves Play after it in tree order. It starts at the canvas origin and has the canvas's
         // size, so Play's position on the screen stays the same.
         GameObject& back = t.element(s, *t.canvas, "Backdrop", {0, 0}, {1280, 720});
         back.getComponent<engine::UiRect>()->blocksRaycasts = true;
         t.play->gameObject().setParent(&back);
       },
       true, true, nullptr},
      {"see-through panel over it",
       [](ButtonClicks& t, Scene& s) { t.element(s, *t.canvas, "Frame", {0, 0}, {1280, 720}); }, true, true,
       nullptr},
      {"blocking label on the button itself",
       [](ButtonClicks& t, Scene& s) {
         // A blocking child covers its own button, yet the press has to count for the button above
         // it in the tree.
         t.element(s, t.play->gameObject(), "Label", {0, 0}, {200, 100})
             .getComponent<engine::UiRect>()
             ->blocksRaycasts = true;
       },
       true, true, nullptr},
      {"another button overlapping on top takes the pointer",
       [](ButtonClicks& t, Scene& s) {
         // The one case where the two ways differ: the pointer hits Other in the overlap, while
         // the bot may still press Play, because a button on top does not count as a cover for it.
         t.element(s, *t.canvas, "Other", {150, 120}, {200, 100}).addComponent<Button>();
       },
       false, true, nullptr},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.label);
    build(c.arrange);
    tap(kOnPlay);
    EXPECT_EQ(clicks, c.pointerClicks ? 1 : 0);

    // Cleared between the two ways so each is counted on its own.
    clicks = 0;
    // The reason looked for below must come from the direct click and not from the tap before it.
    log().clearRecent();
    EXPECT_EQ(ui().click(*play), c.botClicks);
    EXPECT_EQ(clicks, c.botClicks ? 1 : 0);
    if (c.loggedReason) {
      EXPECT_TRUE(log().contains(c.loggedReason));
    }
    clicks = 0;
  }
}

// A click needs the press and the release on the same button, and the button has to stay pressable
// in between; leaving it and coming back is allowed.
TEST_F(ButtonClicks, PressAndReleaseMustLandOnTheSameStillPressableButton) {
  struct Gesture {
    const char* label;
    std::function<void(ButtonClicks&)> run;
    int expected;
  };
  const std::vector<Gesture> gestures = {
      {"down and up on it, frames apart",
       [](ButtonClicks& t) {
         t.press(kOnPlay);
         t.release(kOnPlay);
       },
       1},
      {"down on it, up on another button",
       [](ButtonClicks& t) {
         t.press(kOnPlay);
         // The centre of "Other", whose rect is (600,100)-(800,200) in this test.
         t.release({700, 150});
       },
       0},
      {"down on another button, up on it",
       [](ButtonClicks& t) {
         t.press({700, 150});
         t.release(kOnPlay);
       },
       0},
      {"dragged out and back before the release",
       [](ButtonClicks& t) {
         t.press(kOnPlay);
         // Lies outside both buttons, so Play loses its pressed look while the pointer is still
         // down.
         t.drag({900, 500});
         EXPECT_FALSE(t.play->pressed());
         t.drag(kOnPlay);
         EXPECT_TRUE(t.play->pressed());
         t.release(kOnPlay);
       },
       1},
      {"made not interactable while held",
       [](ButtonClicks& t) {
         t.press(kOnPlay);
         t.play->setInteractable(false);
         t.release(kOnPlay);
       },
       0},
      {"hidden and shown again while held",
       [](ButtonClicks& t) {
         t.press(kOnPlay);
         // Hidden for a whole frame and then shown again. The press is lost for good, although the
         // button is active and under the pointer at the release.
         t.play->gameObject().setActive(false);
         t.step();
         t.play->gameObject().setActive(true);
         t.release(kOnPlay);
       },
       0},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.label);
    build([](ButtonClicks& t, Scene& s) {
      t.element(s, *t.canvas, "Other", {600, 100}, {200, 100}).addComponent<Button>();
    });
    g.run(*this);
    EXPECT_EQ(clicks, g.expected);
    // Holds after cancelled gestures too: no button may stay drawn as pressed once the pointer is
    // up.
    EXPECT_FALSE(play->pressed());
    clicks = 0;
  }
}

TEST_F(ButtonClicks, ObserverSeesThePressBeforeSceneThenRuntimeListeners) {
  std::vector<std::string> order;
  build([&](ButtonClicks& t, Scene&) {
    // Added as a run-time listener first: kind, not insertion order, decides.
    t.play->onClick.addListener([&] { order.push_back("runtime"); });
    t.play->onClick.addSceneListener([&] { order.push_back("scene"); });
  });
  ui().buttonPressed.addListener([&](const std::string& name) { order.push_back("observer " + name); });

  // Pointer and name lookup must both tell the listeners in the same order, so the expected list
  // is one round repeated.
  tap(kOnPlay);
  EXPECT_TRUE(engine::clickByName(engine(), "Play"));
  const std::vector<std::string> once = {"observer Play", "scene", "runtime"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(order, twice);
}

TEST_F(ButtonClicks, ClickByNameSaysWhyItCouldNotPress) {
  // Title has a rect but no button, and Hidden Button has a button on an inactive object, so each
  // name fails for a different reason.
  build([](ButtonClicks& t, Scene& s) {
    t.element(s, *t.canvas, "Title", {0, 0}, {100, 50});
    t.element(s, *t.canvas, "Hidden Button", {0, 600}, {100, 50}).addComponent<Button>();
    s.findIncludingInactive("Hidden Button")->setActive(false);
  });
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"Nowhere", "no object with that name"},
      {"Title", "has no button"},
      {"Hidden Button", "not active in the hierarchy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the reason left by the name before.
    log().clearRecent();
    EXPECT_FALSE(engine::clickByName(engine(), c.name));
    EXPECT_TRUE(log().contains(c.reason));
  }
  EXPECT_EQ(clicks, 0);
  // Only buttons that could be pressed now are listed, so the hidden one is left out along with
  // the plain title.
  EXPECT_EQ(engine::pressableButtons(engine()), std::vector<std::string>{"Play"});
}

TEST_F(ButtonClicks, AListenerFaultIsLoggedAndTheOtherListenersStillRun) {
  build([](ButtonClicks& t, Scene&) {
    // Added after the counting listener from build(), so the throw comes between that one and the
    // run-time listener.
    t.play->onClick.addSceneListener([] { throw std::out_of_range("vector::at"); });
    t.play->onClick.addListener([&t] { t.clicks += 10; });
  });
  tap(kOnPlay);
  // 1 from build()'s listener plus 10 from the run-time listener that runs after the one that
  // threw.
  EXPECT_EQ(clicks, 11);
  EXPECT_GE(log().totalFaults(), 1u);
  EXPECT_TRUE(log().contains("vector::at"));
  // One more frame shows that the failed click is not delivered again.
  step();
  EXPECT_EQ(clicks, 11);
}
