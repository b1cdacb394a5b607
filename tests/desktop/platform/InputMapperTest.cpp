// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/platform/InputMapper.h"
#include "desktop/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneTest.h"

namespace {

using desktop::InputMapper;
using engine::Key;

// Builds a key event with only the type, scancode and modifiers set; everything else stays zero.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  return e;
}

// The value is narrowed to 16 signed bits, so callers must stay within -32768 to 32767.
SDL_Event padAxis(SDL_GameControllerAxis axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

// An engine and a mapper with no real window behind it (mouse positions then pass through unscaled).
class InputMapperTest : public testing_support::SceneTest {
 public:
  // The UI system is in place before the mapper is built, and is installed here only if the engine
  // does not have one yet.
  InputMapperTest() {
    if (!engine().system<engine::UiSystem>()) engine::installUi(engine());
    mapper_ = std::make_unique<InputMapper>(engine(), window_);
  }
  ~InputMapperTest() override { mapper_.reset(); }

  InputMapper::Action send(const SDL_Event& e) { return mapper_->handle(e); }
  void down(SDL_Scancode code) { send(keyEvent(SDL_KEYDOWN, code)); }
  void up(SDL_Scancode code) { send(keyEvent(SDL_KEYUP, code)); }
  // The engine's view of the keys after the next frame begins.
  const engine::Input& frame() {
    // Each call starts a new frame, which ends one-frame states such as getKeyDown and the look
    // delta. A second check on the same frame must therefore read engine().input() instead of
    // calling frame() again.
    engine().input().beginFrame();
    return engine().input();
  }
  InputMapper& mapper() { return *mapper_; }

 private:
  // Declared before mapper_, which is built with it, so that it is also destroyed after it.
  desktop::Window window_;
  std::unique_ptr<InputMapper> mapper_;
};

TEST_F(InputMapperTest, EachPhysicalKeyStandsForItsGameKeys) {
  struct Case {
    SDL_Scancode code;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {SDL_SCANCODE_W, {Key::W}},         {SDL_SCANCODE_A, {Key::A}},           {SDL_SCANCODE_S, {Key::S}},
      {SDL_SCANCODE_D, {Key::D}},         {SDL_SCANCODE_UP, {Key::W}},          {SDL_SCANCODE_DOWN, {Key::S}},
      {SDL_SCANCODE_LEFT, {Key::A}},      {SDL_SCANCODE_RIGHT, {Key::D}},       {SDL_SCANCODE_Z, {Key::Z}},
      {SDL_SCANCODE_SPACE, {Key::Z}},     {SDL_SCANCODE_ESCAPE, {Key::Escape}}, {SDL_SCANCODE_AC_BACK, {Key::Escape}},
      {SDL_SCANCODE_RETURN, {Key::Enter}}, {SDL_SCANCODE_Q, {}},
      {SDL_SCANCODE_H, {Key::H}},
  };
  // The table is asked directly, with no events sent. Several physical keys may share a game key
  // (Z and Space both give Key::Z), and a key without a use, such as Q, gives an empty list.
  for (const Case& c : cases) EXPECT_EQ(mapper().keysFor(c.code), c.keys) << SDL_GetScancodeName(c.code);
}

TEST_F(InputMapperTest, FireIsHeldUntilTheLastKeyHoldingItIsReleased) {
  down(SDL_SCANCODE_Z);
  down(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(frame().getKeyDown(Key::Z));
  // Z and Space both hold Key::Z, so letting go of Space leaves one holder and fire goes on. Only
  // the release of Z, the last holder, may produce the key-up.
  up(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(frame().getKey(Key::Z));
  up(SDL_SCANCODE_Z);
  EXPECT_TRUE(frame().getKeyUp(Key::Z));
  EXPECT_FALSE(engine().input().getKey(Key::Z));
}

TEST_F(InputMapperTest, FullscreenChordsAndFocusLoss) {
  EXPECT_EQ(send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11)), InputMapper::Action::ToggleFullscreen);
  EXPECT_EQ(send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT)), InputMapper::Action::ToggleFullscreen);
  // Alt+Enter was used up by the chord, so it must not also reach the game as Enter.
  EXPECT_FALSE(frame().getKey(Key::Enter));

  down(SDL_SCANCODE_W);
  down(SDL_SCANCODE_SPACE);
  EXPECT_EQ(frame().moveAxis(), glm::vec2(0.0f, 1.0f));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up is sent for W or Space, so the focus loss itself has to let go of them.
  EXPECT_EQ(send(lost), InputMapper::Action::FocusLost);
  // Nothing stays held while the game is away, so it does not walk or spray on its own.
  const engine::Input& after = frame();
  EXPECT_FALSE(after.getKey(Key::W));
  EXPECT_FALSE(after.getKey(Key::Z));
  EXPECT_EQ(after.moveAxis(), glm::vec2(0.0f));
}

TEST_F(InputMapperTest, PadStickHasADeadZoneAndTheTriggerDoesNotChatter) {
  // 3000 out of 32767 is about 0.09 of the full travel, which must still count as a stick at rest.
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000));
  EXPECT_EQ(frame().moveAxis(), glm::vec2(0.0f));
  // Pushed fully up (SDL's y grows downwards).
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
  EXPECT_NEAR(frame().moveAxis().y, 1.0f, 1e-5f);
  EXPECT_NEAR(engine().input().moveAxis().x, 0.0f, 1e-5f);

  // The values are sent in order to one trigger, so the state left by the last one matters. 10000
  // is too little to start firing, 20000 starts it, 12000 on the way back still holds it and 6000
  // lets it go.
  const std::pair<int, bool> trigger[] = {{10000, false}, {20000, true}, {12000, true}, {6000, false}};
  for (const auto& [value, held] : trigger) {
    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, value));
    EXPECT_EQ(frame().getKey(Key::Z), held) << "trigger at " << value;
  }
}

// Every way to look round: a right-button drag and the wheel, the right stick and the shoulders, two
// fingers dragged or pinched; a plain left-button drag and one finger do not move the camera.
TEST_F(InputMapperTest, DragsSticksAndPinchesTurnAndZoomTheCamera) {
  auto motion = [&](int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.which = which;
    send(e);
  };
  auto button = [&](Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    send(e);
  };
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    send(e);
  };
  // Motion with no button held, and then with the left one held, must both leave the camera alone.
  motion(50, 0);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  motion(50, 0);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  EXPECT_EQ(frame().lookDelta(), glm::vec2(0.0f));

  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  // Two motions before one frame add up: 10 + 10 = 20 pixels across and -20 + 0 = -20 down, which
  // becomes +20 of looking up once the sign is turned.
  motion(10, -20);
  motion(10, 0);
  // Right is right; the window's y grows downwards, so dragging up looks up.
  EXPECT_NEAR(frame().lookDelta().x, 20.0f * InputMapper::kDegreesPerPixel, 1e-4f);
  // Read from the same frame as the x above; another frame() would already have cleared it.
  EXPECT_NEAR(engine().input().lookDelta().y, 20.0f * InputMapper::kDegreesPerPixel, 1e-4f);
  EXPECT_EQ(frame().lookDelta(), glm::vec2(0.0f)) << "a drag's look belongs to its own frame only";
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  // The right button is up again, so this motion no longer counts as a drag.
  motion(10, 10);
  EXPECT_EQ(frame().lookDelta(), glm::vec2(0.0f));

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  send(wheel);
  EXPECT_EQ(frame().zoomDelta(), 2.0f);

  send(padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32768));
  EXPECT_NEAR(frame().lookStick().y, 1.0f, 1e-4f) << "pushed up looks up";
  // An axis keeps its last value until a new event arrives, so y is centred before x is tried
  // alone.
  send(padAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0));
  send(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 3000));
  EXPECT_EQ(frame().lookStick(), glm::vec2(0.0f)) << "inside the dead zone";
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
  send(pad);
  EXPECT_EQ(frame().zoomHeld(), -1.0f);
  // The same event is reused with another button. The shoulder was never released, but the check
  // below looks only at Key::H.
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  send(pad);
  EXPECT_TRUE(frame().getKey(Key::H));

  finger(SDL_FINGERDOWN, 1, 0.4f, 0.5f);
  // Moving alone, the finger travels a tenth of the width without turning the camera. It rests at
  // 0.5, so the second finger, landing at 0.6, starts the pair with a gap of 0.1.
  finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
  EXPECT_EQ(frame().lookDelta(), glm::vec2(0.0f)) << "one finger works the stick and the buttons";
  finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f);
  // Both fingers to the right by a tenth of the screen, then apart to twice the distance.
  finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f);
  // The midpoint has gone from 0.55 to 0.65, a tenth of the width, and the gap is 0.1 again. After
  // the first of the two events both fingers were at 0.6, so the mapper also has to cope with a
  // gap of zero.
  finger(SDL_FINGERMOTION, 2, 0.7f, 0.5f);
  const engine::Input& dragged = frame();
  EXPECT_NEAR(dragged.lookDelta().x, 0.1f * desktop::TouchLook::kDegreesPerWidth, 1e-3f);
  // The gap grows from 0.1 to 0.2, which zooms in; the later move to 0.65 shrinks it to 0.05.
  finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f);
  EXPECT_GT(frame().zoomDelta(), 0.0f);
  finger(SDL_FINGERMOTION, 2, 0.65f, 0.5f);
  EXPECT_LT(frame().zoomDelta(), 0.0f) << "pinching in zooms out";
}

TEST_F(InputMapperTest, LettersTypedIntoAFocusedFieldAreTextNotMoves) {
  engine::InputField* field = nullptr;
  open([&](engine::Scene& s) {
    engine::GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& o = s.createObject("Name", &canvas);
    o.addComponent<engine::UiRect>().place(glm::vec2(0.0f), {100, 100}, {400, 60});
    field = &o.addComponent<engine::InputField>();
    engine::GameObject& shown = s.createObject("Text", &o);
    shown.addComponent<engine::UiRect>().place(glm::vec2(0.0f), {0, 0}, {400, 60});
    field->textComponent = &shown.addComponent<engine::Text>();
  });
  step();
  // Everything below depends on the field having focus, so the test stops here if it cannot get
  // it.
  ASSERT_TRUE(engine().system<engine::UiSystem>()->focus(*field));
  // The mapper's frame begins after the field has taken focus and before the first key, so the
  // keys below arrive while text is being typed.
  mapper().beginFrame();
  down(SDL_SCANCODE_D);
  down(SDL_SCANCODE_SPACE);
  // Backspace produces no letter, so it must still arrive as a key, while D and Space must not
  // walk or spray.
  down(SDL_SCANCODE_BACKSPACE);
  down(SDL_SCANCODE_LEFT);
  const engine::Input& in = frame();
  EXPECT_FALSE(in.getKey(Key::D));
  EXPECT_FALSE(in.getKey(Key::Z));
  EXPECT_TRUE(in.getKey(Key::Backspace));
  // The arrows move the caret, not the player.
  EXPECT_TRUE(in.getKey(Key::Left));
  EXPECT_FALSE(in.getKey(Key::A));
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
