// Each screen of the shipped game drawn in the window in one fixed state and compared with its reference
// picture in tests/pictures. The run is stepped on the engine's fixed clock, so animations stand where
// they stood when the reference was taken. Each case runs itself again inside a virtual X server of its
// own (skipped when xvfb-run is missing).
//
// WASHDAY_UPDATE_PICTURES=1 (make pictures) writes the references instead of comparing;
// WASHDAY_PICTURES_FULL=DIR also keeps each screen at full size in DIR, to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/WallClock.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "game/content/ContentLoader.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/level/TimerScript.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiNames.h"
#include "game/state/PrefKeys.h"
#include "tests/desktop/pictures/PictureCompare.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SceneTest.h"
#include "tests/support/XvfbRerun.h"

#ifdef WASHDAY_HAVE_DESKTOP
#include <epoxy/gl.h>

#include "desktop/DesktopSession.h"
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kInsideXvfb = "WASHDAY_PICTURE_IN_XVFB";
constexpr int kReferenceWidth = 320;

class ScreenRig;

struct Screen {
  const char* name;
  int width;
  int height;
  // Brings the game to the state the picture shows.
  std::function<void(ScreenRig&)> reach;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// The shipped game over memory prefs and simulated services, with the window's canvases sized to the
// picture; frames are stepped without drawing until the last one.
class ScreenRig : public testing_support::SceneTest {
 public:
  ScreenRig() {
    ContentResult loaded = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
    if (!loaded.ok()) throw std::runtime_error("content/game.json does not load");
    content_ = loaded.value();
    // No interstitial between the presses.
    content_.ads.count = 1.0e6f;
  }

  void TestBody() override {}

  void registerScenes() {
    if (engine().scenes().buildCount() == 0) registerGameScenes(engine(), content_);
  }
  // A returning player named Sunny on the main menu, the daily window closed.
  void openNamedMenu() {
    prefs().setString(PrefKeys::PlayerName, "Sunny");
    registerScenes();
    engine().scenes().openNow(1);
    run(3);
    if (shown(UiNames::DailyRewardWindow)) press(UiNames::CloseDailyRewardButton);
  }
  // From the main menu through the first mode to the store.
  void openStore() {
    openNamedMenu();
    press(UiNames::PlayButton);
    press("ModeButton0");
    press(UiNames::ModeSelectButton);
  }
  // Level k after its opening cards (and cut scene), the controls back.
  void openLevelPlaying(int level) {
    openLevel(level);
    auto dialog = [&]() -> const char* {
      for (const char* button : {UiNames::SkipButton, UiNames::ObjOkButton, UiNames::OkButton}) {
        if (shown(button)) return button;
      }
      return nullptr;
    };
    for (int waits = 0; waits < 80 && (!shown("FireButton") || dialog()); ++waits) {
      if (const char* button = dialog()) press(button);
      runSeconds(0.25);
    }
    if (!shown("FireButton") || dialog()) {
      throw std::runtime_error("level " + std::to_string(level) + " never handed back the controls");
    }
    runSeconds(1.0);
  }
  void openLevel(int level) {
    prefs().setInt(PrefKeys::SelectedLevel, level);
    registerScenes();
    if (!openGameplayScene(engine())) throw std::runtime_error("the gameplay scene does not open");
    run(3);
  }
  // Waits (stepping) until the named object shows, for at most `seconds`.
  void waitFor(const std::string& name, double seconds = 10.0) {
    for (double t = 0.0; t < seconds && !shown(name); t += 1.0 / 60.0) run(1);
    if (!shown(name)) throw std::runtime_error(name + " never showed");
  }
  void press(const std::string& name) {
    if (!engine::clickByName(engine(), name)) throw std::runtime_error("cannot press " + name);
    run(2);
  }
  void pressBack() {
    engine().input().pressKey(engine::Key::Escape);
    run(1);
    engine().input().releaseKey(engine::Key::Escape);
    run(1);
  }
  bool shown(const std::string& name) { return engine().find(name) != nullptr; }
  // Ends the level playing now the way its owner does when the last part shines or the time is up.
  void endLevel(bool complete) {
    engine::GameObject* o = engine().find(UiNames::GameplayController);
    auto* controller = o ? o->getComponent<GameplayScript_Handler>() : nullptr;
    if (!controller) throw std::runtime_error("no gameplay controller");
    controller->callOperation("levelFail_CompleteStatusEvent", complete);
  }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      if (beforeStep_) beforeStep_();
      engine().step();
    }
  }
  void runSeconds(double seconds) { run(static_cast<int>(seconds * 60.0 + 0.5)); }

  GameContent& content() { return content_; }
  // Sizes the canvases before every step (the window does this each frame).
  void setBeforeStep(std::function<void()> f) { beforeStep_ = std::move(f); }

 private:
  GameContent content_;
  std::function<void()> beforeStep_;
};

const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = {
      {"splash", 1280, 720, [](ScreenRig& r) {
         r.registerScenes();
         if (!openFirstScene(r.engine())) throw std::runtime_error("the splash does not open");
         r.runSeconds(0.5);
       }},
      {"loading", 1280, 720, [](ScreenRig& r) {
         r.openStore();
         r.runSeconds(2.5);
         r.press(UiNames::SelectPlayerButton);
         r.runSeconds(0.5);
         r.press("LevelButton0");
         r.runSeconds(0.5);
       }},
      {"main-menu", 1280, 720, [](ScreenRig& r) {
         r.openNamedMenu();
         r.runSeconds(1.0);
       }},
      {"main-menu-800x600", 800, 600, [](ScreenRig& r) {
         r.openNamedMenu();
         r.runSeconds(1.0);
       }},
      {"settings", 1280, 720, [](ScreenRig& r) {
         r.openNamedMenu();
         r.press("SettingsButton");
         r.runSeconds(1.0);
       }},
      {"name-panel", 1280, 720, [](ScreenRig& r) {
         r.registerScenes();
         r.engine().scenes().openNow(1);
         r.waitFor(UiNames::AvatarPopup);
         // Enter before anything is typed ends an empty edit: OK waits for a name.
         r.engine().input().pressKey(engine::Key::Enter);
         r.run(1);
         r.engine().input().releaseKey(engine::Key::Enter);
         r.runSeconds(1.0);
       }},
      {"daily-reward", 1280, 720, [](ScreenRig& r) {
         r.prefs().setString(PrefKeys::PlayerName, "Sunny");
         r.registerScenes();
         r.engine().scenes().openNow(1);
         r.waitFor(UiNames::DailyRewardWindow);
         r.runSeconds(1.0);
       }},
      {"wheel", 1280, 720, [](ScreenRig& r) {
         r.openNamedMenu();
         r.press(UiNames::FortuneWheelButton);
         r.runSeconds(1.0);
       }},
      {"wheel-prize", 1280, 720, [](ScreenRig& r) {
         r.openNamedMenu();
         // The first look at the wheel starts its cooldown; the free spin is there after it.
         r.press(UiNames::FortuneWheelButton);
         r.press(UiNames::CloseWheelButton);
         r.engine().services().wallClock->advance(std::chrono::hours(5));
         r.press(UiNames::FortuneWheelButton);
         r.runSeconds(0.5);
         r.press(UiNames::SpinButton);
         r.waitFor(UiNames::WheelCongratsPanel, 20.0);
         r.runSeconds(1.0);
       }},
      {"mode-selection", 1280, 720, [](ScreenRig& r) {
         r.openNamedMenu();
         r.press(UiNames::PlayButton);
         r.runSeconds(1.0);
       }},
      {"store-gun", 1280, 720, [](ScreenRig& r) {
         r.openStore();
         r.press(UiNames::StoreRightButton);
         r.runSeconds(2.5);
       }},
      {"store-character", 1280, 720, [](ScreenRig& r) {
         r.openStore();
         r.press(UiNames::StoreRightButton);
         r.press(UiNames::StoreRightButton);
         r.runSeconds(2.5);
       }},
      {"level-selection", 1280, 720, [](ScreenRig& r) {
         r.openStore();
         r.runSeconds(2.5);
         r.press(UiNames::SelectPlayerButton);
         r.runSeconds(1.0);
       }},
      {"exit-menu", 1280, 720, [](ScreenRig& r) {
         r.openNamedMenu();
         r.pressBack();
         r.waitFor(UiNames::ExitNoButton);
         r.runSeconds(1.0);
       }},
      {"objective", 1280, 720, [](ScreenRig& r) {
         r.openLevel(0);
         r.waitFor(UiNames::ObjOkButton);
         r.runSeconds(1.0);
       }},
      {"tip", 1280, 720, [](ScreenRig& r) {
         r.openLevel(0);
         r.waitFor(UiNames::ObjOkButton);
         r.press(UiNames::ObjOkButton);
         r.waitFor(UiNames::OkButton);
         r.runSeconds(1.0);
       }},
      {"hud-level0", 1280, 720, [](ScreenRig& r) { r.openLevelPlaying(0); }},
      {"hud-level0-1920x1080", 1920, 1080, [](ScreenRig& r) { r.openLevelPlaying(0); }},
      {"hud-level4", 1280, 720, [](ScreenRig& r) {
         r.openLevelPlaying(4);
         // The countdown's last ten seconds, in red.
         auto* timer = r.engine().findObjectOfType<TimerScript>();
         if (!timer) throw std::runtime_error("level 4 has no countdown");
         timer->time = 9.6f;
         r.runSeconds(0.5);
       }},
      {"hud-level9", 1280, 720, [](ScreenRig& r) { r.openLevelPlaying(9); }},
      // The later levels' own vehicles and yards: none may look like another level's.
      {"hud-level2", 1280, 720, [](ScreenRig& r) { r.openLevelPlaying(2); }},
      {"hud-level6", 1280, 720, [](ScreenRig& r) { r.openLevelPlaying(6); }},
      {"hud-level7", 1280, 720, [](ScreenRig& r) { r.openLevelPlaying(7); }},
      {"hud-level8", 1280, 720, [](ScreenRig& r) { r.openLevelPlaying(8); }},
      {"pause", 1280, 720, [](ScreenRig& r) {
         r.openLevelPlaying(0);
         r.press(UiNames::PauseButton);
         r.runSeconds(1.0);
       }},
      {"complete", 1280, 720, [](ScreenRig& r) {
         r.openLevelPlaying(0);
         r.endLevel(true);
         r.waitFor(UiNames::completeScreen);
         // The coins have counted up.
         r.runSeconds(4.0);
       }},
      {"failed", 1280, 720, [](ScreenRig& r) {
         r.openLevelPlaying(4);
         r.endLevel(false);
         r.waitFor(UiNames::failedScreen);
         r.runSeconds(1.0);
       }},
  };
  return all;
}

bool updating() {
  const char* v = std::getenv("WASHDAY_UPDATE_PICTURES");
  return v && *v && std::string(v) != "0";
}

// Runs this one case again in a virtual X server big enough for every picture.
void runInXvfb(const std::string& caseName) {
  const auto rerun = testing_support::rerunUnderXvfb(kInsideXvfb, "Screens/PictureTest." + caseName, "1920x1080x24",
                                                     std::chrono::seconds(300));
  if (rerun.missing) {
    GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the screen pictures cannot be drawn here";
  }
  EXPECT_TRUE(rerun.started) << "the virtual X server did not start:\n" << rerun.run.output;
  EXPECT_EQ(rerun.run.status, 0) << rerun.run.output;
  if (updating()) std::printf("%s", rerun.run.output.c_str());
}

class PictureTest : public testing::TestWithParam<Screen> {};

TEST_P(PictureTest, MatchesItsReference) {
#ifndef WASHDAY_HAVE_DESKTOP
  GTEST_SKIP() << "this build has no desktop front end (WASHDAY_DESKTOP=OFF)";
#else
  const Screen& screen = GetParam();
  if (!std::getenv(kInsideXvfb)) {
    runInXvfb(testing::UnitTest::GetInstance()->current_test_info()->name());
    return;
  }

  // The level countdowns run, as in the game.
  TimerScript::canRunTimer = false;
  ScreenRig rig;
  desktop::DesktopSession session(rig.engine());
  desktop::DesktopSession::Options options;
  options.placement.width = screen.width;
  options.placement.height = screen.height;
  options.quality = engine::QualityTier::Low;
  options.audio = false;
  std::string error;
  ASSERT_TRUE(session.open(options, error)) << error;
  ASSERT_EQ(session.window().drawableSize(), glm::ivec2(screen.width, screen.height));
  // Steps draw nothing until the picture's frame.
  session.step(false);
  rig.setBeforeStep([&] { session.beginFrame(); });
  screen.reach(rig);
  session.beginFrame();
  session.step(true);
  glFinish();

  pictures::Picture full = pictures::blankPicture(screen.width, screen.height);
  std::vector<std::uint8_t> upsideDown(full.rgb.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, screen.width, screen.height, GL_RGB, GL_UNSIGNED_BYTE, upsideDown.data());
  const std::size_t row = static_cast<std::size_t>(screen.width) * 3;
  for (int y = 0; y < screen.height; ++y) {
    std::copy_n(upsideDown.begin() + static_cast<std::ptrdiff_t>((screen.height - 1 - y) * row), row,
                full.rgb.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  session.close();

  if (const char* dir = std::getenv("WASHDAY_PICTURES_FULL"); dir && *dir) {
    ASSERT_TRUE(pictures::savePng(fs::path(dir) / (std::string(screen.name) + ".png"), full, error)) << error;
  }
  const pictures::Picture small = pictures::downscale(full, kReferenceWidth);
  const fs::path reference = fs::path(WASHDAY_SOURCE_DIR) / "tests" / "pictures" / (std::string(screen.name) + ".png");
  if (updating()) {
    ASSERT_TRUE(pictures::savePng(reference, small, error)) << error;
    std::printf("wrote %s\n", reference.c_str());
    return;
  }
  const auto expected = pictures::loadPng(reference, error);
  ASSERT_TRUE(expected) << error << " (make pictures writes the references)";
  const pictures::PictureDifference d = pictures::comparePictures(small, *expected);
  if (!pictures::samePicture(d)) {
    const fs::path out = fs::current_path() / "picture-failures";
    const fs::path actualFile = out / (std::string(screen.name) + ".png");
    const fs::path diffFile = out / (std::string(screen.name) + ".diff.png");
    pictures::savePng(actualFile, small, error);
    if (d.sameSize) pictures::savePng(diffFile, d.map, error);
    ADD_FAILURE() << screen.name << " differs from " << reference.string() << ": " << d.differingPixels
                  << " pixels of " << small.width * small.height << " changed (allowed "
                  << pictures::kMaxDifferingPixels << "), largest channel difference " << d.largest
                  << (d.sameSize ? "" : ", and the size differs") << ". New picture: " << actualFile.string()
                  << (d.sameSize ? ", difference (changed pixels in red): " + diffFile.string() : std::string())
                  << ". If the change is the point of the commit, refresh the references with make pictures.";
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureTest, testing::ValuesIn(screens()),
                         [](const testing::TestParamInfo<Screen>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
