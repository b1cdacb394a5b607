// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "desktop/platform/TouchMapper.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FireButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/washing/WashRig.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::Key;
using engine::SprayMode;

const glm::vec2 kFire{1100.0f, 600.0f};
const glm::vec2 kSky{640.0f, 300.0f};

// FIRE on a 1280x720 canvas over a sprayer and a car the game can call clean. The button is pressed by
// the mouse (the UI pointer) or by a second finger (the touch mapper), as a player does.
class SettingsFireButtonLook : public testing_support::SceneTest {
 public:
  SettingsFireButtonLook()
      : touch_(
            engine(), [](glm::vec2 n) { return n * glm::vec2(1280.0f, 720.0f); },
            [this](Key key, int, bool held) {
              int& count = holders_[key];
              count += held ? 1 : -1;
              if (held && count == 1) engine().input().pressKey(key);
              if (!held && count == 0) engine().input().releaseKey(key);
            }) {
    engine::installUi(engine());
  }

  void build(SprayMode mode) {
    engine::playerSettings(engine())->spray = mode;
    open([this](engine::Scene& s) {
      wash_rig::addController(s);
      sprayer_ = &wash_rig::addSprayer(s);
      car_ = &wash_rig::addVehicle(s, "Car", 2);
      engine::GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<engine::Canvas>();
      canvas.addComponent<engine::UiRect>();
      engine::GameObject& button = s.createObject("FireButton", &canvas);
      button.addComponent<engine::UiRect>().place(glm::vec2(0.0f), {1000, 540}, {200, 120});
      fire_ = &button.addComponent<engine::FireButton>();
      fire_->shows.emplace_back(sprayer_->waterparticle);
    });
    frames();
  }

  void press(bool byTouch) {
    if (!byTouch) {
      engine().input().pointerPress(kFire);
      return;
    }
    // The first finger is the pointer, so FIRE is the second one, as while walking with the stick.
    touch_.fingerDown(1, kSky / glm::vec2(1280.0f, 720.0f));
    touch_.fingerDown(2, kFire / glm::vec2(1280.0f, 720.0f));
  }
  void release(bool byTouch) {
    if (!byTouch) {
      engine().input().pointerRelease(kFire);
      return;
    }
    touch_.fingerUp(2, kFire / glm::vec2(1280.0f, 720.0f));
    touch_.fingerUp(1, kSky / glm::vec2(1280.0f, 720.0f));
  }
  void cleanTheCar() {
    for (auto& part : car_->SubObjects) part->getComponent<SubObjectController>()->progress = 1.0f;
  }
  // A key the UI holds reaches the game a frame later; the stream follows in the game's own step.
  void frames() {
    for (int i = 0; i < 3; ++i) {
      touch_.beginFrame();
      step();
    }
  }

  desktop::TouchMapper touch_;
  std::map<Key, int> holders_;
  PlayerFire* sprayer_ = nullptr;
  ParentObjectController* car_ = nullptr;
  engine::FireButton* fire_ = nullptr;
};

TEST_F(SettingsFireButtonLook, FireIsLitExactlyWhileTheStreamIsOnWithMouseOrTouchInEitherMode) {
  enum Act { Press, Release, Clean };
  const std::vector<Act> acts = {Press, Release, Press, Release, Press, Clean, Release};
  struct Case {
    SprayMode mode;
    bool byTouch;
    std::vector<bool> litAfter;
  };
  const Case cases[] = {
      {SprayMode::Hold, false, {true, false, true, false, true, false, false}},
      {SprayMode::Hold, true, {true, false, true, false, true, false, false}},
      {SprayMode::Toggle, false, {true, true, false, false, true, false, false}},
      {SprayMode::Toggle, true, {true, true, false, false, true, false, false}},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.mode == SprayMode::Hold ? "hold" : "toggle") + (c.byTouch ? ", touch" : ", mouse");
    restart();
    build(c.mode);
    ASSERT_FALSE(fire_->lit(&engine().input())) << name;
    for (std::size_t i = 0; i < acts.size(); ++i) {
      if (acts[i] == Press) press(c.byTouch);
      if (acts[i] == Release) release(c.byTouch);
      if (acts[i] == Clean) cleanTheCar();
      frames();
      const bool on = sprayer_->waterparticle->activeInHierarchy();
      EXPECT_EQ(on, c.litAfter[i]) << name << ", step " << i << ": the stream itself";
      EXPECT_EQ(fire_->lit(&engine().input()), c.litAfter[i]) << name << ", step " << i;
    }
  }
}

TEST_F(SettingsFireButtonLook, WithoutStreamsTheButtonIsLitWhileItsKeyIsHeld) {
  build(SprayMode::Hold);
  fire_->shows.clear();
  EXPECT_FALSE(fire_->lit(&engine().input()));
  engine().input().pressKey(Key::Z);
  step();
  EXPECT_TRUE(fire_->lit(&engine().input())) << "the keyboard's fire does not light the button";
  engine().input().releaseKey(Key::Z);
  step();
  EXPECT_FALSE(fire_->lit(&engine().input()));
  press(false);
  step();
  EXPECT_TRUE(fire_->lit(nullptr)) << "a button held by the pointer is not lit";
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
