#pragma once

#include <chrono>
#include <string>

#include "tests/support/GameProcess.h"

namespace testing_support {

// How a test that needs a window got one: this process runs inside a virtual X server already, or it ran
// itself again inside one (or could not, for want of xvfb-run).
struct XvfbRerun {
  // True inside the virtual X server: the test draws here.
  bool inside = false;
  // xvfb-run is not installed: the caller skips.
  bool missing = false;
  // The copy got as far as running its tests (a lost race for a display number is tried again).
  bool started = false;
  GameRun run;
};

// Inside a virtual X server (the environment variable `marker` set) says so at once. Otherwise runs this
// test program again under `xvfb-run -a` with a screen of `screen` ("1280x720x24"), Mesa's software
// rasteriser (what CI draws with) and only the tests `filter` names, and returns how that went; the
// environment is as it was afterwards.
XvfbRerun rerunUnderXvfb(const std::string& marker, const std::string& filter, const std::string& screen,
                         std::chrono::seconds limit);

}  // namespace testing_support
