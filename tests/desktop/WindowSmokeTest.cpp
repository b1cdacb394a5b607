#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/support/GameProcess.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// A stuck run is stopped after this long; a healthy one takes a few seconds.
constexpr auto kRunLimit = std::chrono::seconds(90);

std::optional<fs::path> onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string dirs = path;
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

struct ProcessRun {
  int status = -1;
  std::string output;
};

// Runs the game in a fresh virtual X server of the standard size, in a process group of its own so a run
// that hangs can be stopped along with its server.
ProcessRun runInXvfb(const fs::path& xvfbRun, const std::vector<std::string>& gameArgs) {
  std::vector<std::string> args{xvfbRun.string(), "-a", "-s", "-screen 0 1280x720x24", WASHDAY_BINARY};
  args.insert(args.end(), gameArgs.begin(), gameArgs.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  // CI has no GPU: Mesa's software rasteriser is what the window gets there, so ask for it everywhere.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(fds[1]);
  ProcessRun run;
  if (spawned != 0) {
    close(fds[0]);
    run.output = "cannot start " + args[0];
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      kill(-pid, SIGKILL);
      run.output += "\n[stopped: the run took longer than the limit]";
      break;
    }
    pollfd fd{fds[0], POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left));
    if (ready == 0) continue;
    if (ready < 0) break;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return run;
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  unsigned char at(int x, int y, int channel) const {
    return rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 +
               static_cast<std::size_t>(channel)];
  }
};

std::optional<Picture> load(const fs::path& file) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 3);
  if (!data) return std::nullopt;
  Picture p{w, h, std::vector<unsigned char>(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3)};
  stbi_image_free(data);
  return p;
}

// Distinct colours on a coarse grid; a blank or single-colour frame has one or two.
std::size_t colourCount(const Picture& p) {
  std::set<unsigned> colours;
  for (int y = 0; y < p.height; y += 8) {
    for (int x = 0; x < p.width; x += 8) colours.insert(p.at(x, y, 0) << 16 | p.at(x, y, 1) << 8 | p.at(x, y, 2));
  }
  return colours.size();
}

// Fraction of pixels whose colour moved by more than a little between two frames of the same size.
double changedFraction(const Picture& a, const Picture& b) {
  std::size_t changed = 0;
  const std::size_t pixels = a.rgb.size() / 3;
  for (std::size_t i = 0; i < pixels; ++i) {
    int d = 0;
    for (std::size_t c = 0; c < 3; ++c) d += std::abs(int(a.rgb[i * 3 + c]) - int(b.rgb[i * 3 + c]));
    if (d > 24) ++changed;
  }
  return static_cast<double>(changed) / static_cast<double>(pixels);
}

class WindowSmoke : public testing::Test {
 protected:
  void SetUp() override {
#ifndef WASHDAY_HAVE_DESKTOP
    GTEST_SKIP() << "this build has no desktop front end (WASHDAY_DESKTOP=OFF)";
#endif
    xvfbRun_ = onPath("xvfb-run");
    if (!xvfbRun_) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the window cannot be tested here";
  }

  // A run of the bot in the window for `frames` frames, ending with a screenshot: of level 0, or from the
  // start of the game when `boot`. The pictures stay in window-smoke/ of the build folder for a look.
  Picture shoot(const std::string& name, int frames, const fs::path& transcript = {}, bool boot = false) {
    std::error_code ec;
    fs::create_directories(shotDir(), ec);
    const fs::path shot = shotDir() / (name + ".png");
    fs::remove(shot, ec);
    std::vector<std::string> args{"--autoplay", "--frames", std::to_string(frames), "--screenshot", shot.string(),
                                  "--data-dir", (dir_.path() / ("data-" + name)).string()};
    if (!boot) args.insert(args.end(), {"--level", "0"});
    if (!transcript.empty()) {
      args.push_back("--transcript");
      args.push_back(transcript.string());
    }
    const ProcessRun run = runInXvfb(*xvfbRun_, args);
    EXPECT_EQ(run.status, 0) << run.output;
    const auto picture = load(shot);
    if (!picture) {
      ADD_FAILURE() << "no readable screenshot at " << shot << "\n" << run.output;
      return {};
    }
    return *picture;
  }

  static fs::path shotDir() { return fs::current_path() / "window-smoke"; }

  std::optional<fs::path> xvfbRun_;
  TempDir dir_{"washday-window"};
};

// One test, so ctest never starts two virtual X servers for this suite at once.
TEST_F(WindowSmoke, ScreenshotsShowTheGameAndTheWashMovesIt) {
  const Picture boot = shoot("boot", 60, {}, true);
  const Picture first = shoot("first-frame", 1);
  const fs::path transcript = dir_.path() / "wash.jsonl";
  const Picture wash = shoot("mid-wash", 90, transcript);
  if (HasFailure()) return;
  for (const Picture* p : {&boot, &first, &wash}) {
    EXPECT_EQ(p->width, kWidth);
    EXPECT_EQ(p->height, kHeight);
    EXPECT_GT(colourCount(*p), 40u) << "the frame is blank or one flat colour";
  }
  // The bot sprayed before the shot was taken, and the picture moved on from the level's first frame.
  const auto fire = testing_support::eventsOf(testing_support::readTranscript(transcript), "fire");
  ASSERT_FALSE(fire.empty()) << "the bot never fired in the mid-wash run";
  EXPECT_EQ(fire.front().value("on", false), true);
  EXPECT_GT(changedFraction(first, wash), 0.02);

  // A screenshot path that cannot be written (a folder) is only found at the end: a bad command line,
  // said once.
  const ProcessRun unwritable = runInXvfb(*xvfbRun_, {"--frames", "1", "--screenshot", dir_.path().string(),
                                                      "--data-dir", (dir_.path() / "data-unwritable").string()});
  EXPECT_EQ(unwritable.status, 2) << unwritable.output;
  std::size_t mentions = 0;
  for (std::size_t at = unwritable.output.find("--screenshot"); at != std::string::npos;
       at = unwritable.output.find("--screenshot", at + 1)) {
    ++mentions;
  }
  EXPECT_EQ(mentions, 1u) << unwritable.output;

  // Xvfb brings no sound device: the run carries on silent and its log says so one time.
  std::ifstream log(dir_.path() / "data-mid-wash" / "washday.log");
  std::string line;
  int said = 0, written = 0;
  // The splash is on screen before the renderer and the sound are started.
  int at = 0, splashAt = -1, rendererAt = -1;
  while (std::getline(log, line)) {
    said += line.find("no audio device") != std::string::npos;
    written += line.find("screenshot of frame 90 ") != std::string::npos;
    if (splashAt < 0 && line.find("first frame on screen") != std::string::npos) splashAt = at;
    if (rendererAt < 0 && line.find(" quality") != std::string::npos && line.find("OpenGL") != std::string::npos) {
      rendererAt = at;
    }
    ++at;
  }
  EXPECT_EQ(written, 1);
  EXPECT_GE(splashAt, 0) << "no first frame in the log";
  EXPECT_LT(splashAt, rendererAt) << "the renderer was made ready before the splash went on screen";

  // A remembered window file with a field of the wrong type: the window still opens with the defaults and
  // the file is kept aside for a look, not overwritten.
  const fs::path badData = dir_.path() / "data-bad-display";
  fs::create_directories(badData);
  const std::string badText = R"({"x": "left", "y": 0, "width": 1280, "height": 720})";
  std::ofstream(badData / "display.json") << badText;
  const ProcessRun badRun = runInXvfb(*xvfbRun_, {"--frames", "30", "--data-dir", badData.string()});
  EXPECT_EQ(badRun.status, 0) << badRun.output;
  std::ifstream aside(badData / "display.json.bad");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), badText) << badRun.output;

  if (said == 0) GTEST_SKIP() << "this machine has a sound device, so the silent path was not seen";
  EXPECT_EQ(said, 1);
}

}  // namespace
