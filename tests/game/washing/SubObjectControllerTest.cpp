/*
 * Tests how water contacts clean one part: each contact tagged MAT adds one frame's time to a
 * timer, and progress and the fading of the dirt layer follow that timer over five seconds. SetUp
 * builds a part, a water object and a foreign object, then runs one frame so the part has its dirt
 * material. Tests call OnParticleCollision directly and step after each contact, so no particles
 * are needed.
 */
#include <memory>

#include <gtest/gtest.h>

#include "tests/game/washing/WashRig.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace wash_rig;

class DirtTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    open([this](engine::Scene& s) {
      part = &addPart(s, "Hood", nullptr);
      water = &s.createObject("Water");
      water->setTag("MAT");
      other = &s.createObject("Sparks");
    });
    step();  // the part takes its dirt layer on its first frame; every later frame is one dt long
  }
  // One water contact per frame, as the physics delivers them.
  void spray(int frames) {
    for (int i = 0; i < frames; ++i) {
      part->OnParticleCollision(*water);
      step();
    }
  }

  SubObjectController* part = nullptr;
  engine::GameObject* water = nullptr;
  engine::GameObject* other = nullptr;
};

TEST_F(DirtTest, ProgressShowsTheTimeUpToThePreviousContact) {
  struct Case {
    int contacts;
    float progress;
  };
  const float frame = static_cast<float>(dt());
  // The contact sets progress from the timer before adding its own frame, so n contacts show (n -
  // 1) frames. With 151 contacts at 60 frames a second that is 150 / 60 = 2.5 s, and 2.5 / 5 =
  // 0.5.
  const Case cases[] = {{1, 0.0f}, {2, frame / 5}, {61, 60 * frame / 5}, {151, 0.5f}};
  int done = 0;
  for (const Case& c : cases) {
    // Contacts build up across the cases, so the table must stay in rising order; only the
    // difference is sprayed.
    spray(c.contacts - done);
    done = c.contacts;
    EXPECT_NEAR(part->progress, c.progress, 1e-5f) << c.contacts << " contacts";
    EXPECT_NEAR(part->sprayedSeconds(), c.contacts * frame, 1e-4f) << c.contacts << " contacts";
    EXPECT_NEAR(dirtAlpha(*part), 1.0f - c.progress, 1e-5f) << c.contacts << " contacts";
  }
}

TEST_F(DirtTest, TimerStopsWithinOneFrameOfFiveSecondsAndTheNextContactCleans) {
  const float frame = static_cast<float>(dt());
  // Five seconds take 300 frames; the extra ten show that the timer stops by itself.
  spray(310);
  const float timer = part->sprayedSeconds();
  EXPECT_GE(timer, 5.0f);
  EXPECT_LT(timer, 5.0f + frame + 1e-5f);
  EXPECT_FLOAT_EQ(part->progress, 1.0f);
  // The fade ran before the cap: alpha may sit just below 0, never by more than a frame's worth.
  EXPECT_LE(dirtAlpha(*part), 0.0f + 1e-6f);
  EXPECT_GE(dirtAlpha(*part), -frame / 5 - 1e-6f);
  spray(30);
  EXPECT_FLOAT_EQ(part->sprayedSeconds(), timer);
  EXPECT_FLOAT_EQ(part->progress, 1.0f);
}

TEST_F(DirtTest, ContactsOtherThanWaterNeverAdvanceTheTimer) {
  // Near misses in case, trailing space and wording: the tag has to match MAT exactly.
  const char* tags[] = {"Untagged", "mat", "MAT ", "Water", ""};
  for (const char* tag : tags) {
    other->setTag(tag);
    for (int i = 0; i < 20; ++i) {
      part->OnParticleCollision(*other);
      step();
    }
    EXPECT_EQ(part->sprayedSeconds(), 0.0f) << '"' << tag << '"';
    EXPECT_EQ(part->progress, 0.0f) << '"' << tag << '"';
    EXPECT_EQ(dirtAlpha(*part), 1.0f) << '"' << tag << '"';
  }
  // Interleaved foreign contacts neither add time nor lose what water did.
  spray(31);
  part->OnParticleCollision(*other);
  step();
  EXPECT_NEAR(part->sprayedSeconds(), 31 * dt(), 1e-4);
}

TEST_F(DirtTest, FadingOnePartLeavesAnotherPartWithTheSameMaterialDirty) {
  auto shared = std::make_shared<engine::Material>("dirt", glm::vec4(0.3f, 0.2f, 0.1f, 1.0f),
                                                   engine::ShaderKind::Transparent);
  SubObjectController* a = nullptr;
  SubObjectController* b = nullptr;
  open([&](engine::Scene& s) {
    a = &addPart(s, "Left", nullptr, shared);
    b = &addPart(s, "Right", nullptr, shared);
  });
  // The part from SetUp belongs to the scene that was just replaced, so the pointer is dropped
  // before anything can use it.
  part = nullptr;
  step();
  // The argument is the cleaned share, so alpha becomes 1 - 0.75 = 0.25. Only this part's own copy
  // of the material changes, and its colour channels stay as they were.
  a->ChangeAlphaColor(0.75f);
  EXPECT_FLOAT_EQ(dirtAlpha(*a), 0.25f);
  EXPECT_FLOAT_EQ(dirtAlpha(*b), 1.0f);
  EXPECT_FLOAT_EQ(shared->color.a, 1.0f);
  EXPECT_EQ(a->mat->color.r, 0.3f);
}

TEST_F(DirtTest, PartWithoutADirtLayerStillCountsProgress) {
  SubObjectController* bare = nullptr;
  open([&](engine::Scene& s) {
    engine::GameObject& o = s.createObject("Glass");
    // A single material slot: the dirt layer is expected in slot 1, which does not exist here.
    o.addComponent<engine::MeshRenderer>(std::vector<std::shared_ptr<engine::Material>>{
        std::make_shared<engine::Material>("glass")});
    bare = &o.addComponent<SubObjectController>();
    water = &s.createObject("Water");
    water->setTag("MAT");
  });
  step();
  EXPECT_TRUE(log().contains("Glass has no dirt layer"));
  for (int i = 0; i < 31; ++i) {
    bare->OnParticleCollision(*water);
    step();
  }
  EXPECT_EQ(bare->mat, nullptr);
  // 31 contacts show 30 frames: 30 / 60 / 5 = 0.1, the same timing as for a part with dirt.
  EXPECT_NEAR(bare->progress, 30 * dt() / 5, 1e-5);
}

}  // namespace
