#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/support/SceneTest.h"

using engine::GameObject;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::Scene;

namespace {

// A straight jet: 10 particles a frame, 12 m/s along +z, no gravity. It reaches z = 5 in about 25 frames.
ParticleSettings straightJet() {
  // The particle limit must stay above the live count, or emission could be cut short: 600 a
  // second living 2 s gives at most about 1200, well below 4000.
  ParticleSettings s;
  s.emissionRate = 600.0f;
  s.startSpeed = 12.0f;
  s.spread = 2.0f;
  s.gravity = glm::vec3(0.0f);
  s.lifetime = 2.0f;
  s.maxParticles = 4000;
  return s;
}

using Probes = std::map<std::string, PhysicsProbe*>;

// The tag set here is the one the probes must later report as fromTag. The returned component
// belongs to the scene's object.
ParticleSystem& addJet(Scene& s, const std::string& name, glm::vec3 at, ParticleSettings settings = straightJet()) {
  GameObject& o = s.createObject(name);
  o.setTag("MAT");
  o.transform().setPosition(at);
  return o.addComponent<ParticleSystem>(settings);
}

// A 2 x 2 x 0.5 panel facing the jet, centred at height 1 and depth z.
engine::BoxCollider& addPanel(Scene& s, Probes& probes, const std::string& name, float z, bool trigger = false) {
  // The panel is 0.5 deep, so its near face lies 0.25 in front of z: for z = 5 water is met at
  // 4.75, after about 24 frames.
  GameObject& o = s.createObject(name);
  o.transform().setPosition(glm::vec3(0, 1, z));
  auto& box = o.addComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(2.0f, 2.0f, 0.5f));
  box.setTrigger(trigger);
  // Registered under the object's name, so names must be unique within a case; a second panel of
  // the same name would replace the first one's probe.
  probes[name] = &o.addComponent<PhysicsProbe>();
  return box;
}

// Looks at depth alone: a particle that went around a panel counts just like one that went through
// it. One exactly at z is not counted.
std::size_t particlesPast(const ParticleSystem& ps, float z) {
  return static_cast<std::size_t>(std::count_if(ps.particles().begin(), ps.particles().end(),
                                                [z](const engine::Particle& p) { return p.position.z > z; }));
}

class ParticleContacts : public testing_support::SceneTest {
 protected:
  // Physics is installed before a test opens its first scene.
  ParticleContacts() { engine::installPhysics(engine()); }
};

// One row of the table: how to build the scene and what must come of it. The source names have to
// be listed in sorted order, because the reports are sorted before the comparison and these are
// not. An empty list demands silence.
struct ContactCase {
  const char* label;
  std::function<void(Scene&, Probes&)> build;
  // Sources each target hears from in every frame once the jet has arrived.
  std::map<std::string, std::vector<std::string>> perFrame;
  // True when no particle may get past the far panel at z = 5.
  bool stoppedAtCar;
};

}  // namespace

TEST_F(ParticleContacts, ReportRulesTable) {
  const std::vector<ContactCase> cases = {
      {"one jet, one part: one report a frame however many particles hit",
       [](Scene& s, Probes& p) {
         addJet(s, "Jet", {0, 1, 0});
         addPanel(s, p, "Car", 5);
       },
       {{"Car", {"Jet"}}},
       true},
      {"two jets: one report per jet",
       [](Scene& s, Probes& p) {
         addJet(s, "JetA", {-0.3f, 1, 0});
         addJet(s, "JetB", {0.3f, 1, 0});
         addPanel(s, p, "Car", 5);
       },
       {{"Car", {"JetA", "JetB"}}},
       true},
      {"an inactive jet reports nothing",
       [](Scene& s, Probes& p) {
         // With the only jet switched off, the particle check at the end of the loop is skipped,
         // so the last field of this row has no effect.
         addJet(s, "Jet", {0, 1, 0}).gameObject().setActive(false);
         addPanel(s, p, "Car", 5);
       },
       {{"Car", {}}},
       true},
      {"a disabled particle system reports nothing",
       [](Scene& s, Probes& p) {
         addJet(s, "Jet", {0, 1, 0}).setEnabled(false);
         addPanel(s, p, "Car", 5);
       },
       {{"Car", {}}},
       true},
      {"a trigger in the way stops nothing and hears nothing",
       [](Scene& s, Probes& p) {
         addJet(s, "Jet", {0, 1, 0});
         // At 2.5 the gate stands halfway, so the water has to cross it to produce the reports
         // expected from the car.
         addPanel(s, p, "Gate", 2.5f, true);
         addPanel(s, p, "Car", 5);
       },
       {{"Gate", {}}, {"Car", {"Jet"}}},
       true},
      {"a disabled collider in the way stops nothing",
       [](Scene& s, Probes& p) {
         addJet(s, "Jet", {0, 1, 0});
         addPanel(s, p, "Door", 2.5f).setEnabled(false);
         addPanel(s, p, "Car", 5);
       },
       {{"Door", {}}, {"Car", {"Jet"}}},
       true},
      {"a nearer part takes the water",
       [](Scene& s, Probes& p) {
         addJet(s, "Jet", {0, 1, 0});
         // A solid door spans 2.25 to 2.75 and shadows the car fully, as both panels have the same
         // width and height.
         addPanel(s, p, "Door", 2.5f);
         addPanel(s, p, "Car", 5);
       },
       {{"Door", {"Jet"}}, {"Car", {}}},
       true},
      {"without collision messages particles still stop",
       [](Scene& s, Probes& p) {
         ParticleSettings quiet = straightJet();
         quiet.sendCollisionMessages = false;
         addJet(s, "Jet", {0, 1, 0}, quiet);
         addPanel(s, p, "Car", 5);
       },
       {{"Car", {}}},
       true},
      {"a disabled script hears nothing",
       [](Scene& s, Probes& p) {
         addJet(s, "Jet", {0, 1, 0});
         addPanel(s, p, "Car", 5);
         // The lookup must come after addPanel; before it, operator[] would insert a null pointer.
         p["Car"]->setEnabled(false);
       },
       {{"Car", {}}},
       true},
      {"a part on an inactive object neither hears nor stops water",
       [](Scene& s, Probes& p) {
         addJet(s, "Jet", {0, 1, 0});
         addPanel(s, p, "Car", 5).gameObject().setActive(false);
       },
       {{"Car", {}}},
       false},
  };

  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.label);
    Probes probes;
    ParticleSystem* jet = nullptr;
    open([&](Scene& s) {
      c.build(s, probes);
      for (GameObject* o : s.objects()) {
        // Only the first system found is kept, so with two jets the particle check at the end
        // covers one of them.
        if (auto* ps = o->getComponent<ParticleSystem>(); ps && !jet) jet = ps;
      }
    });
    // The count of the first frame still to be stepped; 60 steps cover first to first + 59.
    const uint64_t first = engine().frameCount() + 1;
    step(60);
    // Starts about ten frames after the first water lands, so the flow is steady and every frame
    // must match.
    for (uint64_t f = first + 35; f < first + 60; ++f) {
      for (const auto& [target, expected] : c.perFrame) {
        // at() throws for a target without a probe, so a misspelled name cannot pass as silence.
        std::vector<std::string> got = probes.at(target)->contactsIn(f);
        // The order of reports within a frame is left open, but duplicates survive the sort: two
        // reports from one jet give {Jet, Jet} and fail against {Jet}.
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << target << " at frame " << f - first;
      }
    }
    for (const auto& [name, probe] : probes) {
      for (const PhysicsProbe::Report& r : probe->contacts) EXPECT_EQ(r.fromTag, "MAT") << name;
    }
    if (jet && jet->isActiveAndEnabled()) {
      EXPECT_GT(jet->particleCount(), 0u);
      // Works both ways: where the car does not stop the water, at least one particle must have
      // got past. In 60 frames free water covers up to 12 m.
      EXPECT_EQ(particlesPast(*jet, 5.0f) == 0, c.stoppedAtCar);
    }
  }
}

TEST_F(ParticleContacts, DeactivatedJetClearsAndFallsSilent) {
  Probes probes;
  ParticleSystem* jet = nullptr;
  open([&](Scene& s) {
    jet = &addJet(s, "Jet", {0, 1, 0});
    addPanel(s, probes, "Car", 5);
  });
  step(40);
  PhysicsProbe& car = *probes["Car"];
  ASSERT_FALSE(car.contactsIn(engine().frameCount()).empty());

  jet->gameObject().setActive(false);
  // Taken after the switch-off and before the next step, so any report from the following 30
  // frames shows up as a difference.
  const std::size_t heard = car.contacts.size();
  step(30);
  EXPECT_EQ(car.contacts.size(), heard);
  EXPECT_EQ(jet->particleCount(), 0u);
  EXPECT_FALSE(jet->isPlaying());

  // Switched on again it plays from the start: water arrives again after its flight time, not before.
  jet->gameObject().setActive(true);
  // Ten frames carry new water only 2 m, short of the face at 4.75; the 30 after that bring it to
  // the 40 frames that sufficed the first time.
  step(10);
  EXPECT_TRUE(jet->isPlaying());
  EXPECT_EQ(car.contacts.size(), heard);
  step(30);
  EXPECT_FALSE(car.contactsIn(engine().frameCount()).empty());
}

TEST_F(ParticleContacts, JetSwitchedOffByAHandlerReportsNoMore) {
  // Two mirrored jets reach the part in the same frame. The handler of the first report switches the
  // second jet off, so its report of that frame is dropped: only active systems report.
  struct SwitchOff : engine::Script {
    GameObject* other = nullptr;
    void OnParticleCollision(GameObject& from) override {
      // Acts on JetA alone, and does so inside the report itself, while the frame's remaining
      // reports are still to be delivered.
      if (from.name() == "JetA") other->setActive(false);
    }
  };
  Probes probes;
  ParticleSystem* jetB = nullptr;
  open([&](Scene& s) {
    addJet(s, "JetA", {-0.3f, 1, 0});
    jetB = &addJet(s, "JetB", {0.3f, 1, 0});
    addPanel(s, probes, "Car", 5);
    // Sits beside the probe on the same object, so the probe logs whatever reaches the part while
    // this script does the switching.
    probes["Car"]->gameObject().addComponent<SwitchOff>().other = &jetB->gameObject();
  });
  step(60);
  const PhysicsProbe& car = *probes["Car"];
  // Without this check the loop below would pass on an empty log.
  ASSERT_FALSE(car.contacts.empty());
  for (const PhysicsProbe::Report& r : car.contacts) EXPECT_EQ(r.from, "JetA");
  EXPECT_EQ(jetB->particleCount(), 0u);
}

TEST_F(ParticleContacts, AMovedPartIsStruckWhereItIsNow) {
  Probes probes;
  ParticleSystem* jet = nullptr;
  open([&](Scene& s) {
    jet = &addJet(s, "Jet", {0, 1, 0});
    addPanel(s, probes, "Car", 5);
  });
  step(40);
  PhysicsProbe& car = *probes["Car"];
  ASSERT_FALSE(car.contactsIn(engine().frameCount()).empty());

  // Parked parts keep the last step's grid; a moved one must be found where it is now.
  // Water already at or beyond it flies on (20 frames later it is past z = 6.7), so the gap behind the part
  // holds only water that went through it.
  auto inGapBehind = [&] { return particlesPast(*jet, 3.5f) - particlesPast(*jet, 6.0f); };
  // The part now spans 2.75 to 3.25. Water already at 2.75 travels 4 m in the next 20 frames and
  // ends at 6.75, outside the gap.
  car.gameObject().transform().setPosition(glm::vec3(0, 1, 3));
  step(20);
  EXPECT_FALSE(car.contactsIn(engine().frameCount()).empty());
  EXPECT_EQ(inGapBehind(), 0u);

  // Six metres to the side the part spans x = 5 to 7, clear of the jet, so water must now refill
  // the gap.
  car.gameObject().transform().setPosition(glm::vec3(6, 1, 3));
  step(20);
  EXPECT_TRUE(car.contactsIn(engine().frameCount()).empty());
  EXPECT_GT(inGapBehind(), 0u);
}

// A yard of many small props (the grid's search, cells a few centimetres wide) and a fast, straight jet
// whose steps are long along one axis only: every step must be asked of the grid, or water passes through
// a thin part standing across its path. One row per axis the jet flies along.
TEST_F(ParticleContacts, FastStepsAlongOneAxisStillMeetAThinPart) {
  struct Case {
    const char* axis;
    glm::vec3 forward;
  };
  const Case cases[] = {{"x", {1, 0, 0}}, {"y", {0, 1, 0}}, {"z", {0, 0, 1}}};
  for (const Case& c : cases) {
    restart();
    engine::installPhysics(engine());
    Probes probes;
    ParticleSystem* jet = nullptr;
    open([&](Scene& s) {
      // Small boxes far from the jet: enough solids for the grid, and they set its cell size.
      for (int i = 0; i < 40; ++i) {
        GameObject& prop = s.createObject("Prop" + std::to_string(i));
        prop.transform().setPosition(glm::vec3(-20.0f - 0.5f * static_cast<float>(i % 8), -20.0f,
                                               -20.0f - 0.5f * static_cast<float>(i / 8)));
        prop.addComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(0.1f));
      }
      GameObject& wall = s.createObject("Wall");
      wall.transform().setPosition(5.0f * c.forward);
      // Thin along the jet, wide across it.
      const glm::vec3 size = glm::vec3(4.0f) - 3.95f * c.forward;
      wall.addComponent<engine::BoxCollider>(glm::vec3(0), size);
      probes["Wall"] = &wall.addComponent<PhysicsProbe>();
      ParticleSettings fast = straightJet();
      fast.startSpeed = 120.0f;
      fast.spread = 0.0f;
      GameObject& emitter = s.createObject("Jet");
      emitter.setTag("MAT");
      emitter.transform().setRotation(glm::rotation(glm::vec3(0, 0, 1), c.forward));
      jet = &emitter.addComponent<ParticleSystem>(fast);
    });
    step(30);
    EXPECT_FALSE(probes["Wall"]->contacts.empty()) << c.axis;
    std::size_t past = 0;
    for (const engine::Particle& p : jet->particles()) past += glm::dot(p.position, c.forward) > 5.5f;
    EXPECT_EQ(past, 0u) << c.axis << ": water went through the wall";
  }
}
