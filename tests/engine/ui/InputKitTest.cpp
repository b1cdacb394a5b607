/*
 * Checks that an on-screen joystick and a fire button reach the game as ordinary input: the stick
 * as the move axis, the button as the Z key. The fixture lays both out beside a probe script that
 * records the input in each Update, so a test can compare the engine's present state with what a
 * script saw. A drag shows in the axis within the same frame, while a key change is seen one frame
 * later, hence the extra steps after a press or release of the button.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Script.h"
#include "engine/input/Input.h"
#include "engine/ui/FireButton.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiSceneTest.h"

using engine::GameObject;
using engine::Key;
using engine::Scene;

namespace {

// Writes what the game sees of Z and of the move axis in each Update.
class InputProbe : public engine::Script {
 public:
  struct Frame {
    bool down, up, held;
    glm::vec2 move;
  };
  std::vector<Frame> frames;
  void Update() override {
    frames.push_back({input().getKeyDown(Key::Z), input().getKeyUp(Key::Z), input().getKey(Key::Z),
                      input().moveAxis()});
  }
};

// A joystick at (100,400)-(300,600), radius 100 around (200,500); a fire button at (1000,450)-(1200,650).
class InputKit : public UiSceneTest {
 public:
  engine::Joystick* stick = nullptr;
  engine::UiRect* knob = nullptr;
  engine::FireButton* fire = nullptr;
  InputProbe* probe = nullptr;

  const glm::vec2 kCentre{200, 500};
  const glm::vec2 kOnFire{1100, 550};

  InputKit() {
    open([this](Scene& s) {
      GameObject& canvas = makeCanvas(s);
      GameObject& js = element(s, canvas, "Joystick", {100, 400}, {200, 200});
      stick = &js.addComponent<engine::Joystick>();
      knob = &s.createObject("Knob", &js).addComponent<engine::UiRect>();
      stick->handle = knob;
      fire = &element(s, canvas, "Fire", {1000, 450}, {200, 200}).addComponent<engine::FireButton>();
      probe = &s.createObject("Probe").addComponent<InputProbe>();
    });
    step();
    // Drops the frames recorded during setup, so a later count covers the test's own frames alone.
    probe->frames.clear();
  }

  glm::vec2 move() { return engine().input().moveAxis(); }
  InputProbe::Frame last() const { return probe->frames.back(); }
};

void expectNear(glm::vec2 a, glm::vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST_F(InputKit, JoystickDeflectionFollowsTheDragFromItsCentre) {
  struct Case {
    glm::vec2 pointer;
    glm::vec2 axis;
  };
  // A pointer at (500,800) is (300,300) from the centre, a length of about 424. Cut to the radius
  // of 100 it gives 0.707 on each axis, with y negative because down the screen is backward.
  const float diagonal = std::sqrt(0.5f);
  const Case drags[] = {
      {{250, 500}, {0.5f, 0.0f}},   // half right
      {{200, 400}, {0.0f, 1.0f}},   // up the screen is forward
      {{200, 800}, {0.0f, -1.0f}},  // past the edge: clamped to full
      {{500, 800}, {diagonal, -diagonal}},  // clamped along the diagonal
      {{205, 500}, {0.0f, 0.0f}},  // inside the dead zone
  };
  press(kCentre + glm::vec2(1, 0));
  EXPECT_TRUE(stick->dragging());
  for (const Case& c : drags) {
    SCOPED_TRACE(c.pointer.x);
    drag(c.pointer);
    expectNear(move(), c.axis);
    expectNear(last().move, c.axis);
    // Canvas y grows downward while the axis grows upward, so y is flipped: axis (0,1) puts the
    // knob at (0,-100).
    expectNear(knob->anchoredPosition, glm::vec2(c.axis.x, -c.axis.y) * 100.0f);
  }
  // The last case left the axis at zero, so the stick is deflected again to make the return to
  // centre observable.
  drag({250, 500});
  release({250, 500});
  expectNear(move(), {0, 0});
  expectNear(knob->anchoredPosition, {0, 0});
  EXPECT_FALSE(stick->dragging());
}

TEST_F(InputKit, JoystickRecentresWhenHiddenOrDestroyedMidDrag) {
  press({300 - 1, 500});
  expectNear(move(), {0.99f, 0});
  stick->gameObject().setActive(false);
  step();
  expectNear(move(), {0, 0});
  release({300, 500});

  stick->gameObject().setActive(true);
  press({200, 401});
  EXPECT_GT(move().y, 0.9f);
  // `stick` must not be used after this, so only the axis is checked.
  engine::destroy(stick->gameObject());
  step();
  expectNear(move(), {0, 0});
  release({200, 401});
}

TEST_F(InputKit, FireButtonIsTheZKeyGoingDownAndUp) {
  press(kOnFire);
  // Key changes reach the game at the start of the next frame.
  step();
  EXPECT_TRUE(last().down && last().held);
  EXPECT_TRUE(fire->held());
  step(3);
  EXPECT_TRUE(last().held && !last().down);
  // Released anywhere: the press belongs to the button.
  release({10, 10});
  step();
  EXPECT_TRUE(last().up && !last().held);
  EXPECT_FALSE(fire->held());

  // Press and release fall within one frame. The tap's own frame shows nothing yet, the next shows
  // down and up together with the key not held, and the third is quiet again.
  probe->frames.clear();
  tap(kOnFire);
  step(2);
  ASSERT_EQ(probe->frames.size(), 3u);
  const auto both = probe->frames[1];
  EXPECT_TRUE(both.down && both.up && !both.held);
  EXPECT_FALSE(probe->frames[2].down || probe->frames[2].up || probe->frames[2].held);
}

TEST_F(InputKit, HidingTheFireButtonWhileHeldLetsGoOfZ) {
  press(kOnFire);
  fire->gameObject().setActive(false);
  step();
  step();
  EXPECT_FALSE(last().held);
  EXPECT_TRUE(last().up);
  EXPECT_FALSE(fire->held());
  // The later release neither presses nor releases anything again.
  release(kOnFire);
  step();
  EXPECT_FALSE(last().down || last().up || last().held);
}

TEST_F(InputKit, TouchingNeitherLeavesInputAlone) {
  engine().input().pressKey(Key::Z);
  press({640, 100});
  release({640, 100});
  EXPECT_TRUE(engine().input().getKey(Key::Z));
  expectNear(move(), {0, 0});
}
