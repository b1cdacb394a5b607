/*
 * Checks when overlapping colliders report the start of an overlap, and that both objects hear of
 * it. A gate stays at the origin while a ball is placed frame by frame, and a PhysicsProbe logs
 * the reports. In the table test the position and active flag are set before each step, so the
 * index in the path is also the index of the frame that tests it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/support/SceneTest.h"

using engine::GameObject;
using engine::Scene;

namespace {

class Triggers : public testing_support::SceneTest {
 protected:
  Triggers() { engine::installPhysics(engine()); }
};

// One frame of the mover's path: where it is and whether it is switched on.
struct Stop {
  float x;
  bool active = true;
};

// One row of the table. The defaults describe an enabled trigger gate and an enabled solid mover;
// rows override the trailing flags by position, so their order must not change.
struct TriggerCase {
  const char* label;
  std::vector<Stop> path;
  // Frames of the path (0-based) in which both sides hear of the overlap starting.
  std::vector<int> enters;
  bool gateIsTrigger = true;
  bool gateEnabled = true;
  bool moverIsTrigger = false;
  bool moverEnabled = true;
};

// Turns absolute frame numbers into path indices, where first is the frame of path entry 0.
// Repeated reports are kept, so a second one in the same frame makes the comparison fail.
std::vector<int> framesOf(const std::vector<PhysicsProbe::Report>& reports, uint64_t first, const std::string& from) {
  std::vector<int> out;
  for (const PhysicsProbe::Report& r : reports) {
    EXPECT_EQ(r.from, from);
    out.push_back(static_cast<int>(r.frame - first));
  }
  return out;
}

}  // namespace

TEST_F(Triggers, EnterOncePerStartOfOverlapTable) {
  // The gate is a 2 m box at the origin; the mover a ball of radius 0.25 on the x axis: inside for |x| <= 1.25.
  const std::vector<TriggerCase> cases = {
      {"walk through, stay, leave, come back", {{-3}, {-1}, {0}, {0.5f}, {3}, {0}, {0}}, {1, 5}},
      {"starting inside counts as entering", {{0}, {0}, {3}}, {0}},
      {"touching the edge counts", {{-3}, {-1.25f}, {-1.25f}}, {1}},
      {"switched off inside, switched on again", {{-3}, {0}, {0, false}, {0, false}, {0}}, {1, 4}},
      {"an inactive mover never enters", {{-3, false}, {0, false}, {3, false}}, {}},
      {"a disabled trigger hears nothing", {{-3}, {0}, {3}}, {}, true, false},
      {"a disabled mover collider enters nothing", {{-3}, {0}, {3}}, {}, true, true, false, false},
      {"two solids report nothing", {{-3}, {0}, {3}}, {}, false},
      {"a trigger entering a trigger: both hear it", {{-3}, {0}, {0}, {3}}, {1}, true, true, true},
  };

  // Traced for the first row: -3 is outside, -1 enters at frame 1, 0 and 0.5 stay inside without a
  // new report, 3 leaves, and 0 enters again at frame 5, giving {1, 5}.
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.label);
    PhysicsProbe* gate = nullptr;
    PhysicsProbe* mover = nullptr;
    GameObject* moverObject = nullptr;
    open([&](Scene& s) {
      GameObject& g = s.createObject("Gate");
      auto& box = g.addComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(2));
      box.setTrigger(c.gateIsTrigger);
      box.setEnabled(c.gateEnabled);
      gate = &g.addComponent<PhysicsProbe>();

      moverObject = &s.createObject("Mover");
      // Starts where the path starts, so that opening the scene creates no overlap that the path
      // does not contain.
      moverObject->transform().setPosition(glm::vec3(c.path.front().x, 0, 0));
      moverObject->setActive(c.path.front().active);
      auto& ball = moverObject->addComponent<engine::SphereCollider>(glm::vec3(0), 0.25f);
      ball.setTrigger(c.moverIsTrigger);
      ball.setEnabled(c.moverEnabled);
      mover = &moverObject->addComponent<PhysicsProbe>();
    });
    const uint64_t first = engine().frameCount() + 1;
    for (const Stop& stop : c.path) {
      moverObject->transform().setPosition(glm::vec3(stop.x, 0, 0));
      moverObject->setActive(stop.active);
      step();
    }
    // Both logs must match the same list, even when only one of the two is a trigger.
    EXPECT_EQ(framesOf(gate->triggers, first, "Mover"), c.enters);
    EXPECT_EQ(framesOf(mover->triggers, first, "Gate"), c.enters);
  }
}

TEST_F(Triggers, RotatedTriggerFollowsItsBox) {
  // A long thin gate turned 90 degrees lies along z; a ball beside its unturned footprint is inside it.
  PhysicsProbe* gate = nullptr;
  GameObject* ball = nullptr;
  open([&](Scene& s) {
    GameObject& g = s.createObject("Gate");
    g.transform().setLocalYaw(90.0f);
    // Unturned the box reaches 3 along x and 0.25 along z; the quarter turn swaps the two.
    g.addComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(6, 1, 0.5f)).setTrigger(true);
    gate = &g.addComponent<PhysicsProbe>();
    ball = &s.createObject("Ball");
    ball->transform().setPosition(glm::vec3(2.5f, 0, 0));
    ball->addComponent<engine::SphereCollider>(glm::vec3(0), 0.2f);
  });
  step(2);
  // The ball at x = 2.5 would be inside the unturned box, so silence shows that the rotation is
  // applied.
  EXPECT_TRUE(gate->triggers.empty());
  // Now within the turned box's reach of 3 along z, yet far outside the unturned 0.25.
  ball->transform().setPosition(glm::vec3(0, 0, 2.5f));
  step();
  ASSERT_EQ(gate->triggers.size(), 1u);
  EXPECT_EQ(gate->triggers[0].from, "Ball");
}
