// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/platform/InputMapper.h"
#include "desktop/platform/Window.h"
#include "engine/settings/PlayerSettings.h"
#include "tests/support/SceneTest.h"

namespace {

using desktop::InputMapper;
using engine::BindDevice;
using engine::Key;

// The event starts zeroed and gets only a type and a scancode, so these tests describe keys by
// their physical position and not by the character they type.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}

// Feeds hand-made SDL events straight into an InputMapper and reads the outcome from the engine's
// input, with no event loop between. The bindings under test are the ones in the engine's player
// settings, so a change made through bindings() is what the mapper's next event meets.
class BindingsTest : public testing_support::SceneTest {
 public:
  BindingsTest() { mapper_ = std::make_unique<InputMapper>(engine(), window_); }
  // The mapper goes first, while the window and the base class's engine it was built with still
  // exist.
  ~BindingsTest() override { mapper_.reset(); }

  void down(SDL_Scancode code) { mapper_->handle(keyEvent(SDL_KEYDOWN, code)); }
  void up(SDL_Scancode code) { mapper_->handle(keyEvent(SDL_KEYUP, code)); }
  // Whether the key holds the game key once pressed (released again after).
  bool holds(SDL_Scancode code, Key key) {
    // Each state change is followed by beginFrame before input is read or the next check starts.
    // The release at the end leaves nothing held, so calls can follow one another without
    // affecting each other.
    down(code);
    engine().input().beginFrame();
    const bool held = engine().input().getKey(key);
    up(code);
    engine().input().beginFrame();
    return held;
  }
  engine::ControlBindings& bindings() { return engine::playerSettings(engine())->controls; }
  InputMapper& mapper() { return *mapper_; }

 private:
  desktop::Window window_;
  std::unique_ptr<InputMapper> mapper_;
};

// bind answers with nothing when it accepts and with a refusal line otherwise, so the table needs
// only a fragment of that line, such as the label of the action already holding the key.
TEST_F(BindingsTest, RebindingMovesTheActionToTheNewKeyAndRefusesConflicts) {
  struct Case {
    const char* what;
    const char* action;
    BindDevice device;
    std::size_t slot;
    const char* name;
    // Empty: accepted; otherwise a part of the refusal line.
    const char* refusal;
  };
  const Case cases[] = {
      {"spray on X", "spray", BindDevice::Keyboard, 0, "X", ""},
      {"spray on a key of Move up", "spray", BindDevice::Keyboard, 0, "W", "Move up"},
      {"back on spray's second key", "back", BindDevice::Keyboard, 1, "Space", "Spray"},
      {"a pad button of Back", "spray", BindDevice::Pad, 1, "b", "Back / pause"},
      {"full screen's key", "move_up", BindDevice::Keyboard, 0, "F11", "kept for the game"},
      {"no such slot", "spray", BindDevice::Keyboard, 2, "X", "slot"},
      {"no such action", "fly", BindDevice::Keyboard, 0, "X", "no action"},
  };
  for (const Case& c : cases) {
    // Each row starts from the defaults; otherwise spray would still sit on X from the first row
    // when the later ones run.
    bindings().resetToDefaults();
    const auto before = bindings().actions();
    const auto refused = bindings().bind(c.action, c.device, c.slot, c.name);
    if (*c.refusal == '\0') {
      EXPECT_FALSE(refused) << c.what << ": " << refused.value_or("");
    } else {
      // A fatal check, because the next line dereferences the refusal.
      ASSERT_TRUE(refused) << c.what;
      EXPECT_NE(refused->find(c.refusal), std::string::npos) << c.what << ": " << *refused;
      // Equal sizes must hold before the loop indexes both lists side by side.
      EXPECT_EQ(bindings().actions().size(), before.size());
      for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(bindings().actions()[i].keys, before[i].keys) << c.what << ": a refusal changed a binding";
        EXPECT_EQ(bindings().actions()[i].pad, before[i].pad) << c.what << ": a refusal changed a binding";
      }
    }
  }
}

// The game key for spraying stays Key::Z throughout; rebinding changes only which physical key
// produces it. That is why pressing X is expected to hold Key::Z.
TEST_F(BindingsTest, TheNewKeySpraysTheOldOneNoLongerAndResetBringsItBack) {
  ASSERT_TRUE(holds(SDL_SCANCODE_Z, Key::Z));
  ASSERT_FALSE(bindings().bind("spray", BindDevice::Keyboard, 0, "X"));
  EXPECT_TRUE(holds(SDL_SCANCODE_X, Key::Z));
  EXPECT_FALSE(holds(SDL_SCANCODE_Z, Key::Z));
  // The second key stays as it was.
  EXPECT_TRUE(holds(SDL_SCANCODE_SPACE, Key::Z));

  bindings().resetToDefaults();
  EXPECT_TRUE(holds(SDL_SCANCODE_Z, Key::Z));
  EXPECT_FALSE(holds(SDL_SCANCODE_X, Key::Z));
}

// Walks one slot through the ways a capture can end: a free key taken, a key refused, a cancel and
// a clear. The steps build on each other, since I, captured first, is what the refusal and the
// cancel must leave in place.
TEST_F(BindingsTest, ACaptureTakesTheNextKeyInsteadOfTheGame) {
  bindings().startCapture("move_up", BindDevice::Keyboard, 0);
  // Pressed without holds(), so that the capture's result can be examined while the key is still
  // down.
  down(SDL_SCANCODE_I);
  engine().input().beginFrame();
  EXPECT_FALSE(engine().input().getKey(Key::W)) << "the captured key also walked";
  EXPECT_FALSE(bindings().capture());
  EXPECT_EQ(bindings().message(), "Move up: I");
  up(SDL_SCANCODE_I);
  EXPECT_TRUE(holds(SDL_SCANCODE_I, Key::W));
  EXPECT_FALSE(holds(SDL_SCANCODE_W, Key::W));

  // A key of another action is refused by name and changes nothing.
  bindings().startCapture("move_up", BindDevice::Keyboard, 0);
  down(SDL_SCANCODE_Z);
  EXPECT_NE(bindings().message().find("Spray"), std::string::npos) << bindings().message();
  EXPECT_TRUE(holds(SDL_SCANCODE_I, Key::W));

  // Escape gives up, Backspace frees the slot.
  bindings().startCapture("move_up", BindDevice::Keyboard, 0);
  down(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(bindings().message(), "Cancelled");
  EXPECT_TRUE(holds(SDL_SCANCODE_I, Key::W));
  bindings().startCapture("move_up", BindDevice::Keyboard, 0);
  down(SDL_SCANCODE_BACKSPACE);
  EXPECT_FALSE(holds(SDL_SCANCODE_I, Key::W));
  // Only the first slot was cleared; the Up arrow in the second still moves up.
  EXPECT_TRUE(holds(SDL_SCANCODE_UP, Key::W));
}

// A pad capture listens to the keyboard for Escape and Backspace alone. Other keys must pass
// through to the game without ending the capture.
TEST_F(BindingsTest, WhileAPadSlotWaitsTheKeyboardCancelsOrClearsAndNothingElse) {
  // Escape gives up without leaving the capture to go back in the game; Backspace frees the pad slot.
  bindings().startCapture("spray", BindDevice::Pad, 0);
  EXPECT_NE(bindings().message().find("Escape cancels"), std::string::npos) << bindings().message();
  down(SDL_SCANCODE_ESCAPE);
  engine().input().beginFrame();
  EXPECT_FALSE(engine().input().getKey(Key::Escape)) << "the cancelling Escape also went back";
  EXPECT_EQ(bindings().message(), "Cancelled");
  up(SDL_SCANCODE_ESCAPE);
  // The default trigger is still bound, so cancelling did not touch the slot.
  EXPECT_EQ(bindings().find("spray")->pad[0], "righttrigger");

  // A letter is no pad button: the capture keeps waiting and the key still works in the game.
  bindings().startCapture("spray", BindDevice::Pad, 0);
  EXPECT_TRUE(holds(SDL_SCANCODE_Z, Key::Z));
  // The Z press reached the game and the capture is still pending, which lets the Backspace below
  // act on it.
  EXPECT_TRUE(bindings().capture());
  down(SDL_SCANCODE_BACKSPACE);
  up(SDL_SCANCODE_BACKSPACE);
  EXPECT_FALSE(bindings().capture());
  EXPECT_EQ(bindings().find("spray")->pad[0], "");
  // Clearing the pad slot leaves the same action's keyboard slot alone.
  EXPECT_EQ(bindings().find("spray")->keys[0], "Z");
}

// The order is the point: press, rebind, release. By the time Z comes up it no longer belongs to
// spray, so looking the release up in the current bindings alone would leave Key::Z held.
TEST_F(BindingsTest, AKeyHeldWhileItsBindingChangesIsStillLetGo) {
  down(SDL_SCANCODE_Z);
  engine().input().beginFrame();
  ASSERT_TRUE(engine().input().getKey(Key::Z));
  ASSERT_FALSE(bindings().bind("spray", BindDevice::Keyboard, 0, "X"));
  up(SDL_SCANCODE_Z);
  engine().input().beginFrame();
  EXPECT_FALSE(engine().input().getKey(Key::Z)) << "spray stuck on after its key was rebound";
}

// A pad the test attaches through SDL's virtual joystick, with the ids of a known pad.
class VirtualPad {
 public:
  VirtualPad(Uint16 vendor, Uint16 product, const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Declaring the full range of axes and buttons lets button() and axis() pass SDL's controller
    // enum values directly as indexes.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.name = name;
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    // Attaching yields only an index, while the setters below need an open handle. If either step
    // fails the handle stays null and ok() returns false.
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualPad() {
    // Closed before it is detached, and each step runs only if its counterpart in the constructor
    // succeeded.
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
  }
  bool ok() const { return joystick_ != nullptr; }
  // This only records the new state on the virtual device; SDL turns it into events at its next
  // joystick update, so a test has to call pump() before checking.
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class BindingsPadTest : public BindingsTest {
 public:
  // Hands SDL's pending events to the mapper, as the desktop loop does.
  void pump() {
    // The update comes first because it produces the events that the loop then drains. beginFrame
    // follows once the mapper has seen them all.
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) mapper().handle(e);
    engine().input().beginFrame();
  }
};

TEST_F(BindingsPadTest, APadDrivesTheBindingsAndNamesItself) {
  VirtualPad pad(0x054c, 0x09cc, "Test pad");  // the ids of a DualShock 4
  if (!pad.ok()) GTEST_SKIP() << "SDL cannot attach a virtual joystick here: " << SDL_GetError();
  // This first pump delivers the pad's arrival, from which the mapper fills in the pad info read
  // below.
  pump();
  const engine::PadInfo& info = engine::playerSettings(engine())->pad;
  EXPECT_EQ(info.style, engine::PadStyle::PlayStation);
  EXPECT_FALSE(info.name.empty());
  EXPECT_EQ(engine::padPrompt(info.style, "a").words, "Cross");

  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  pump();
  EXPECT_TRUE(engine().input().getKey(Key::Z)) << "the south button does not spray";
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  pump();
  EXPECT_FALSE(engine().input().getKey(Key::Z));

  // Spray's first pad slot captured from the pad: the west button replaces the right trigger.
  bindings().startCapture("spray", BindDevice::Pad, 0);
  // SDL names face buttons by the Xbox layout, so X is the west button here, whatever the pad
  // prints on it.
  pad.button(SDL_CONTROLLER_BUTTON_X, true);
  pump();
  EXPECT_EQ(bindings().message(), "Spray: x");
  EXPECT_FALSE(engine().input().getKey(Key::Z)) << "the captured press also sprayed";
  pad.button(SDL_CONTROLLER_BUTTON_X, false);
  pump();
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  EXPECT_FALSE(engine().input().getKey(Key::Z)) << "the trigger still sprays after it was rebound";
  // The trigger is let go before the button is pressed, so the spray that follows can come only
  // from the new binding.
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  pad.button(SDL_CONTROLLER_BUTTON_X, true);
  pump();
  EXPECT_TRUE(engine().input().getKey(Key::Z));
  pad.button(SDL_CONTROLLER_BUTTON_X, false);
  pump();

  // The player's dead zone: a half push is nothing at 0.6, movement at 0.2.
  engine::playerSettings(engine())->stickDeadZone = 0.6f;
  // 16000 of 32767 is about 0.49, which lies inside a dead zone of 0.6 and outside one of 0.2.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 16000);
  pump();
  EXPECT_EQ(engine().input().moveAxis(), glm::vec2(0.0f));
  engine::playerSettings(engine())->stickDeadZone = 0.2f;
  // One step more than before, because SDL sends no event for an unchanged axis value, and the
  // mapper needs a fresh one to apply the new dead zone.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 16001);
  pump();
  EXPECT_GT(engine().input().moveAxis().x, 0.2f);
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
