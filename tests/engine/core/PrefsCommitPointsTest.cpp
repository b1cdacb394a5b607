// The engine commits the store at every point where the game may be killed without another frame: the
// end of a frame, a pause (the app sent to the background) and quit.
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SceneTest.h"

namespace {

class PrefsCommitPoints : public testing_support::SceneTest {};

TEST_F(PrefsCommitPoints, EachOneLandsTheChangesOfTheFrame) {
  struct Case {
    const char* name;
    std::function<void(engine::Engine&)> point;
  };
  const Case cases[] = {
      {"end of frame", [](engine::Engine& e) { e.step(); }},
      {"pause", [](engine::Engine& e) { e.setApplicationPaused(true); }},
      {"quit", [](engine::Engine& e) { e.shutdown(); }},
  };
  int32_t value = 0;
  for (const Case& c : cases) {
    open([](engine::Scene&) {});
    prefs().setInt("TotalCoinsEarned", ++value);
    ASSERT_EQ(prefsBackend().stored().count("TotalCoinsEarned") ? std::get<int32_t>(prefsBackend().stored().at("TotalCoinsEarned")) : 0,
              value - 1)
        << c.name << ": not before its commit point";
    c.point(engine());
    EXPECT_EQ(std::get<int32_t>(prefsBackend().stored().at("TotalCoinsEarned")), value) << c.name;
    restart();
  }
}

}  // namespace
