/*
 * Checks what the game remembers about its window between runs: size, place, fullscreen and
 * quality. The file tests share a fixture with a temporary folder, fill the settings file through
 * saveDisplaySettings or with raw text, load it again, and then look at both the values and the
 * files left on disk. The last test touches no disk and passes sizes straight through
 * fittedToDisplay.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "desktop/platform/DisplaySettings.h"
#include "engine/log/Log.h"
#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

class DisplaySettingsTest : public testing::Test {
 protected:
  void SetUp() override { log_.setConsoleEnabled(false); }
  fs::path file() const { return desktop::displaySettingsFile(dir_.path()); }
  // The stream is a temporary, so the text is flushed and the file closed before a load can read
  // it.
  void write(const std::string& text) { std::ofstream(file()) << text; }

  testing_support::TempDir dir_{"washday-display"};
  engine::Log log_;
};

TEST_F(DisplaySettingsTest, WhatIsSavedIsWhatTheNextRunStartsWith) {
  // Nothing has been saved yet, so this load covers a missing file: it gives the default width.
  EXPECT_EQ(desktop::loadDisplaySettings(file(), log_).width, 1280);
  desktop::DisplaySettings s;
  s.width = 1600;
  s.height = 900;
  // A negative x is a legal place, as on a monitor to the left of the main one, so the sign must
  // survive.
  s.x = -1600;
  s.y = 40;
  s.fullscreen = true;
  s.quality = "low";
  ASSERT_TRUE(desktop::saveDisplaySettings(file(), s, log_));
  EXPECT_FALSE(fs::exists(file().string() + ".new"));
  const desktop::DisplaySettings back = desktop::loadDisplaySettings(file(), log_);
  EXPECT_EQ(back.width, 1600);
  EXPECT_EQ(back.height, 900);
  EXPECT_EQ(back.x, -1600);
  EXPECT_EQ(back.y, 40);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_EQ(back.quality, "low");
}

TEST_F(DisplaySettingsTest, AFileThatIsNotOursIsKeptAsideAndTheDefaultsApply) {
  const std::string bad[] = {
      "{not json",
      R"({"width": 0, "height": 0})",
      R"({"width": 1280, "height": "720"})",
      R"({"width": 1280, "height": 720, "quality": "ultra"})",
      R"({"width": 1280, "height": 720, "fullscreen": 1})",
      R"([1280, 720])",
      // Past 32 bits: must not wrap round to a size that looks fine (4294967616 would read as 320).
      R"({"width": 4294967616, "height": 720})",
      R"({"width": 1280, "height": 720, "x": 4294967296, "y": 0})",
      R"({"width": -4294966976, "height": 720})",
      R"({"x": "left", "y": 0, "width": 1280, "height": 720})",
      R"({"x": "left", "width": 1280, "height": 720})",
      R"({"width": 1280, "height": 720, "y": null})",
      R"({"width": 1280, "height": 20000})",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    write(text);
    const desktop::DisplaySettings s = desktop::loadDisplaySettings(file(), log_);
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_FALSE(s.fullscreen);
    // Quality is optional, and the default is no value at all rather than some named level.
    EXPECT_FALSE(s.quality.has_value());
    EXPECT_FALSE(fs::exists(file()));
    std::ifstream aside(file().string() + ".bad");
    // Every round uses the same .bad name, so this also shows that a later bad file replaces the
    // earlier one.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
  }
}

TEST(DisplaySettingsFit, AWindowBiggerThanItsScreenIsRememberedAtTheScreensSize) {
  struct Case {
    int width, height, screenWidth, screenHeight;
    int keptWidth, keptHeight;
  };
  const Case cases[] = {
      {16384, 16384, 1280, 720, 1280, 720},
      {1024, 768, 1920, 1080, 1024, 768},
      {2000, 600, 1920, 1080, 1920, 600},
      // A screen smaller than the layout's least size keeps that least size; an unknown one changes nothing.
      {800, 600, 200, 100, 320, 240},
      {16384, 16384, 0, 0, 16384, 16384},
  };
  for (const Case& c : cases) {
    desktop::DisplaySettings s;
    s.width = c.width;
    s.height = c.height;
    s.x = 5;
    // Each side is limited on its own and the shape is not kept: 2000x600 on a 1920x1080 screen
    // becomes 1920x600.
    const desktop::DisplaySettings kept = desktop::fittedToDisplay(s, c.screenWidth, c.screenHeight);
    EXPECT_EQ(kept.width, c.keptWidth) << c.width << "x" << c.height;
    EXPECT_EQ(kept.height, c.keptHeight) << c.width << "x" << c.height;
    EXPECT_EQ(kept.x, 5);
  }
}

}  // namespace
