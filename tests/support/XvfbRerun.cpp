#include "tests/support/XvfbRerun.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/support/ScopedEnv.h"

namespace testing_support {

XvfbRerun rerunUnderXvfb(const std::string& marker, const std::string& filter, const std::string& screen,
                         std::chrono::seconds limit) {
  XvfbRerun rerun;
  if (std::getenv(marker.c_str())) {
    rerun.inside = true;
    return rerun;
  }
  ScopedEnv env;
  env.set(marker, "1");
  env.set("LIBGL_ALWAYS_SOFTWARE", "1");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // xvfb-run -a can lose the race for a display number to another run starting at the same moment.
  for (int attempt = 0; attempt < 3 && !rerun.started; ++attempt) {
    try {
      rerun.run = runProgram({"xvfb-run", "-a", "-s", "-screen 0 " + screen, self, "--gtest_filter=" + filter}, limit);
    } catch (const std::runtime_error&) {
      rerun.missing = true;
      return rerun;
    }
    rerun.started = rerun.run.output.find("[==========]") != std::string::npos;
  }
  return rerun;
}

}  // namespace testing_support
