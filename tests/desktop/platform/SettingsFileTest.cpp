// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "desktop/platform/SettingsFile.h"
#include "engine/input/CameraLookSettings.h"
#include "engine/log/Log.h"
#include "engine/settings/PlayerSettings.h"
#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using engine::BindDevice;

// Gives each test its own temporary folder, so the files counted by aside() come from that test
// alone.
class SettingsFileTest : public testing::Test {
 protected:
  // Only the console is silenced: the log still keeps its lines, which the bad-file test reads
  // through recent().
  void SetUp() override { log_.setConsoleEnabled(false); }
  fs::path file() const { return desktop::settingsFile(dir_.path()); }
  // Binary mode here and in read() keeps line ends untouched, so the bytes can be compared
  // exactly.
  void write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
  std::string read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The files moved aside so far.
  std::vector<fs::path> aside() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir_.path())) {
      // rfind with position 0 tests for a prefix. The rest of the name is left open, so files are
      // found whatever follows the dash.
      if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) found.push_back(e.path());
    }
    return found;
  }

  testing_support::TempDir dir_{"washday-settings"};
  engine::Log log_;
};

TEST_F(SettingsFileTest, EverySettingComesBackAndKeysOfANewerVersionStay) {
  engine::PlayerSettings s;
  engine::CameraLookSettings look;
  // bind returns something that tests as false when the binding is accepted.
  ASSERT_FALSE(s.controls.bind("spray", BindDevice::Keyboard, 0, "X"));
  ASSERT_FALSE(s.controls.bind("back", BindDevice::Pad, 0, "start"));
  s.spray = engine::SprayMode::Toggle;
  s.stickDeadZone = 0.35f;
  // The last volume is zero on purpose: silence is a real setting and must not be taken for a
  // missing value.
  s.volumes = {0.5f, 0.25f, 0.75f, 0.0f};
  s.textScale = 1.5f;
  s.highContrast = true;
  s.reduceMotion = true;
  look.orbitSpeed = 2.0f;
  look.invertY = true;
  ASSERT_TRUE(desktop::saveSettings(file(), s, look, log_));
  EXPECT_FALSE(fs::exists(file().string() + ".new"));

  // A newer game added keys of its own, at the top and inside a block we also write.
  nlohmann::json j = nlohmann::json::parse(read(file()));
  j["subtitles"] = "large";
  j["volume"]["voice"] = 0.3;
  write(j.dump());

  engine::PlayerSettings back;
  engine::CameraLookSettings backLook;
  desktop::loadSettings(file(), back, backLook, log_);
  // Unknown keys alone are no reason to reject the file, so nothing was moved aside.
  EXPECT_TRUE(aside().empty());
  EXPECT_EQ(back.controls.find("spray")->keys[0], "X");
  // Only slot 0 was bound to X, so slot 1 must still hold its default, Space.
  EXPECT_EQ(back.controls.find("spray")->keys[1], "Space");
  EXPECT_EQ(back.controls.find("back")->pad[0], "start");
  EXPECT_EQ(back.spray, engine::SprayMode::Toggle);
  EXPECT_FLOAT_EQ(back.stickDeadZone, 0.35f);
  EXPECT_FLOAT_EQ(back.volumes.master, 0.5f);
  EXPECT_FLOAT_EQ(back.volumes.music, 0.25f);
  EXPECT_FLOAT_EQ(back.volumes.effects, 0.75f);
  EXPECT_FLOAT_EQ(back.volumes.levelEnd, 0.0f);
  EXPECT_FLOAT_EQ(back.textScale, 1.5f);
  EXPECT_TRUE(back.highContrast);
  EXPECT_TRUE(back.reduceMotion);
  EXPECT_FLOAT_EQ(backLook.orbitSpeed, 2.0f);
  EXPECT_TRUE(backLook.invertY);

  back.textScale = 2.0f;
  // This save goes over a file holding keys the game does not know. It must change textScale from
  // 1.5 to 2.0 and still carry over subtitles and the voice entry inside the volume block.
  ASSERT_TRUE(desktop::saveSettings(file(), back, backLook, log_));
  const nlohmann::json again = nlohmann::json::parse(read(file()));
  EXPECT_EQ(again["subtitles"], "large");
  EXPECT_EQ(again["volume"]["voice"], 0.3);
  EXPECT_EQ(again["textScale"], 2.0);
}

TEST_F(SettingsFileTest, AHostileOrForeignFileReadsAsDefaultsAndIsMovedAside) {
  // The brackets balance, so this is well-formed JSON nested 100000 levels deep, and bad syntax
  // cannot be why it is refused. Code that called itself once per level could run out of stack on
  // it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* what;
    std::string text;
  };
  // From the fourth case on, the texts carry the right format mark, so they are refused for the
  // fault in their label and not for being foreign.
  const Case cases[] = {
      {"not JSON", "{\"format\": \"washday settings\", "},
      {"someone else's file", R"({"width": 1280, "height": 720})"},
      {"a list", R"(["washday settings"])"},
      {"a wrong type", R"({"format": "washday settings", "textScale": "big"})"},
      {"a flag as a number", R"({"format": "washday settings", "highContrast": 1})"},
      {"a huge number", R"({"format": "washday settings", "volume": {"master": 1e308}})"},
      {"a number past double", R"({"format": "washday settings", "textScale": 1e999})"},
      {"NaN", R"({"format": "washday settings", "stickDeadZone": NaN})"},
      {"text too small", R"({"format": "washday settings", "textScale": 0.1})"},
      {"an unknown spray mode", R"({"format": "washday settings", "sprayMode": "auto"})"},
      {"a key that does not exist", R"({"format": "washday settings", "controls": {"spray": {"keys": ["Zed"]}}})"},
      {"one key for two actions",
       R"({"format": "washday settings", "controls": {"spray": {"keys": ["W"]}, "move_up": {"keys": ["W"]}}})"},
      {"too many keys", R"({"format": "washday settings", "controls": {"spray": {"keys": ["X", "Y", "U"]}}})"},
      {"deep nesting", R"({"format": "washday settings", "x": )" + deep + "}"},
      {"a huge file", R"({"format": "washday settings", "x": ")" + std::string(400000, 'a') + "\"}"},
  };
  // Expected values come from fresh objects rather than literals, so the test still holds when a
  // default changes.
  const engine::PlayerSettings defaults;
  const engine::CameraLookSettings defaultLook;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case moved aside, so the count of one below belongs to this case.
    for (const auto& p : aside()) fs::remove(p);
    write(c.text);
    engine::PlayerSettings s;
    engine::CameraLookSettings look;
    desktop::loadSettings(file(), s, look, log_);
    // One bad value rejects the whole file: settings the text never mentions are checked along
    // with the one it spoils, and all must be at their defaults.
    EXPECT_EQ(s.spray, defaults.spray);
    EXPECT_FLOAT_EQ(s.textScale, defaults.textScale);
    EXPECT_FLOAT_EQ(s.stickDeadZone, defaults.stickDeadZone);
    EXPECT_FLOAT_EQ(s.volumes.master, defaults.volumes.master);
    EXPECT_FALSE(s.highContrast);
    EXPECT_EQ(s.controls.find("spray")->keys, defaults.controls.find("spray")->keys);
    EXPECT_EQ(s.controls.find("move_up")->keys, defaults.controls.find("move_up")->keys);
    EXPECT_EQ(look.orbitSpeed, defaultLook.orbitSpeed);
    EXPECT_FALSE(fs::exists(file())) << "the bad file was left in place";
    const auto moved = aside();
    // Stops the test if nothing was moved, since the next line reads moved[0].
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(read(moved[0]), c.text) << "the file moved aside is not the one that was there";
    const auto lines = log_.recent();
    ASSERT_FALSE(lines.empty());
    // The newest log line has to be the warning and has to name the file, so a player can find out
    // why the settings were reset.
    EXPECT_NE(lines.back().find("warn"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("settings.json"), std::string::npos) << lines.back();
  }
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
