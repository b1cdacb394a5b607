// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/platform/InputMapper.h"
#include "desktop/platform/TestPad.h"
#include "desktop/platform/Window.h"
#include "engine/settings/PlayerSettings.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::PadStyle;

class SettingsTestPad : public testing_support::SceneTest {
 public:
  SettingsTestPad() : mapper_(engine(), window_) {}
  // Hands SDL's pending events to the mapper, as the desktop loop does.
  void pump() {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) mapper_.handle(e);
  }
  const engine::PadInfo& pad() { return engine::playerSettings(engine())->pad; }

 private:
  desktop::Window window_;
  desktop::InputMapper mapper_;
};

// The window run's pad for screenshots must read as the family asked for, or the pictures show another.
TEST_F(SettingsTestPad, EachFamilyIsSeenAsThatFamilysPadAndGoesAwayWithIt) {
  const std::pair<const char*, PadStyle> cases[] = {
      {"xbox", PadStyle::Xbox}, {"playstation", PadStyle::PlayStation}, {"nintendo", PadStyle::Nintendo}};
  for (const auto& [family, style] : cases) {
    auto testPad = desktop::TestPad::attach(family, log());
    if (!testPad && log().contains("cannot attach")) GTEST_SKIP() << "SDL cannot attach a virtual joystick here";
    ASSERT_TRUE(testPad) << family;
    pump();
    EXPECT_EQ(pad().style, style) << family;
    EXPECT_FALSE(pad().name.empty()) << family;
    testPad.reset();
    pump();
    EXPECT_EQ(pad().style, PadStyle::None) << family << ": the pad stayed after it was taken away";
  }
}

TEST_F(SettingsTestPad, AnUnknownFamilyIsRefusedWithAWarning) {
  EXPECT_EQ(desktop::TestPad::attach("gamecube", log()), nullptr);
  EXPECT_TRUE(log().contains("WASHDAY_TEST_PAD=gamecube names no pad family"));
  pump();
  EXPECT_EQ(pad().style, PadStyle::None);
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
