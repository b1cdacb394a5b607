// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <map>

#include "desktop/platform/TouchMapper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FireButton.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneTest.h"

namespace {

using desktop::TouchMapper;
using engine::Key;

// Canvas points of the HUD below, as a finger's window-normalised position on a 1280x720 canvas.
glm::vec2 at(float x, float y) { return {x / 1280.0f, y / 720.0f}; }
const glm::vec2 kStickCentre = at(200, 520);
const glm::vec2 kStickRight = at(300, 520);
const glm::vec2 kFire = at(1100, 600);
const glm::vec2 kPlay = at(640, 100);
const glm::vec2 kSky = at(640, 360);

// A HUD like the yard's: a stick bottom-left, FIRE bottom-right, one button at the top.
class TouchMapperTest : public testing_support::SceneTest {
 public:
  TouchMapperTest()
      : touch_(
            engine(), [](glm::vec2 n) { return n * glm::vec2(1280.0f, 720.0f); },
            [this](Key key, int source, bool held) {
              int& count = holders_[key];
              count += held ? 1 : -1;
              if (held && count == 1) engine().input().pressKey(key);
              if (!held && count == 0) engine().input().releaseKey(key);
              sources_.push_back(source);
            }) {
    engine::installUi(engine());
    open([this](engine::Scene& s) {
      engine::GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<engine::Canvas>();
      canvas.addComponent<engine::UiRect>();
      stickObject_ = &s.createObject("Joystick", &canvas);
      stickObject_->addComponent<engine::UiRect>().place(glm::vec2(0.0f), {100, 420}, {200, 200});
      stick_ = &stickObject_->addComponent<engine::Joystick>();
      stick_->radius = 100.0f;
      engine::GameObject& knob = s.createObject("Knob", stickObject_);
      stick_->handle = &knob.addComponent<engine::UiRect>();
      engine::GameObject& fire = s.createObject("FireButton", &canvas);
      fire.addComponent<engine::UiRect>().place(glm::vec2(0.0f), {1000, 540}, {200, 120});
      fire.addComponent<engine::FireButton>();
      engine::GameObject& play = s.createObject("Play", &canvas);
      play.addComponent<engine::UiRect>().place(glm::vec2(0.0f), {540, 60}, {200, 80});
      play.addComponent<engine::Button>().onClick.addListener([this] { ++clicks_; });
    });
    step();
  }

  void frame() {
    touch_.beginFrame();
    step();
  }
  const engine::Input& in() { return engine().input(); }

  TouchMapper touch_;
  std::map<Key, int> holders_;
  std::vector<int> sources_;
  engine::GameObject* stickObject_ = nullptr;
  engine::Joystick* stick_ = nullptr;
  int clicks_ = 0;
};

// Both orders matter: the first finger goes through the UI system, the second through the mapper.
TEST_F(TouchMapperTest, TwoFingersMoveAndSprayTogetherInEitherOrder) {
  for (const bool stickFirst : {true, false}) {
    SCOPED_TRACE(stickFirst ? "stick first" : "fire first");
    const glm::vec2 first = stickFirst ? kStickCentre : kFire;
    const glm::vec2 second = stickFirst ? kFire : kStickCentre;
    touch_.fingerDown(1, first);
    frame();
    touch_.fingerDown(2, second);
    frame();
    touch_.fingerMotion(stickFirst ? 1 : 2, kStickRight);
    frame();
    EXPECT_TRUE(in().getKey(Key::Z));
    EXPECT_NEAR(in().moveAxis().x, 1.0f, 1e-4f);
    EXPECT_EQ(stick_->handle->anchoredPosition, glm::vec2(100.0f, 0.0f));

    // Lifting FIRE leaves the stick deflected; lifting the stick recentres it. A key let go by the UI
    // system reads as up from the frame after.
    touch_.fingerUp(stickFirst ? 2 : 1, second);
    frame();
    frame();
    EXPECT_FALSE(in().getKey(Key::Z));
    EXPECT_NEAR(in().moveAxis().x, 1.0f, 1e-4f);
    touch_.fingerUp(stickFirst ? 1 : 2, kStickRight);
    frame();
    EXPECT_EQ(in().moveAxis(), glm::vec2(0.0f));
    EXPECT_EQ(stick_->handle->anchoredPosition, glm::vec2(0.0f));
    EXPECT_FALSE(touch_.touching());
  }
}

TEST_F(TouchMapperTest, ATapClicksOnceAndOnlyTheFirstFingerTaps) {
  touch_.fingerDown(1, kPlay);
  frame();
  touch_.fingerUp(1, kPlay);
  frame();
  EXPECT_EQ(clicks_, 1);

  // A second finger landing on a button while the first holds the stick is not a tap.
  touch_.fingerDown(1, kStickCentre);
  frame();
  touch_.fingerDown(2, kPlay);
  frame();
  touch_.fingerUp(2, kPlay);
  frame();
  EXPECT_EQ(clicks_, 1);
  // Nor is a finger on the open view: it holds nothing.
  touch_.fingerDown(3, kSky);
  frame();
  EXPECT_FALSE(in().getKey(Key::Z));
  touch_.fingerUp(3, kSky);
  touch_.fingerUp(1, kStickCentre);
  frame();
  EXPECT_EQ(in().moveAxis(), glm::vec2(0.0f));
}

TEST_F(TouchMapperTest, HiddenStickAndLostFocusLetGo) {
  touch_.fingerDown(1, kFire);
  frame();
  touch_.fingerDown(2, kStickCentre);
  touch_.fingerMotion(2, kStickRight);
  frame();
  EXPECT_NEAR(in().moveAxis().x, 1.0f, 1e-4f);
  // A cut scene hides the stick under the finger: the player stops.
  stickObject_->setActive(false);
  frame();
  EXPECT_EQ(in().moveAxis(), glm::vec2(0.0f));
  stickObject_->setActive(true);

  touch_.fingerDown(3, kFire);
  frame();
  EXPECT_TRUE(in().getKey(Key::Z));
  touch_.releaseAll();
  frame();
  EXPECT_FALSE(in().getKey(Key::Z));
  EXPECT_FALSE(touch_.touching());
  // Every hold of a finger was matched by a let-go, from distinct sources while they overlapped.
  for (const auto& [key, count] : holders_) EXPECT_EQ(count, 0);
  for (int source : sources_) EXPECT_GE(source, TouchMapper::kFirstSource);
}

// A finger whose lift was lost ends what it held when it comes down again, and once lifted no finger is
// left down (the mouse would stay ignored).
TEST_F(TouchMapperTest, AFingerWhoseLiftWasLostLetsGoWhenItComesDownAgain) {
  touch_.fingerDown(1, kStickCentre);
  touch_.fingerDown(2, kFire);
  frame();
  ASSERT_TRUE(in().getKey(Key::Z));
  // Its lift never arrived; the same finger lands on the open view: the jet stops.
  touch_.fingerDown(2, kSky);
  frame();
  EXPECT_FALSE(in().getKey(Key::Z));
  touch_.fingerUp(2, kSky);
  touch_.fingerUp(1, kStickCentre);
  frame();
  EXPECT_FALSE(touch_.touching());
  for (const auto& [key, count] : holders_) EXPECT_EQ(count, 0);
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
