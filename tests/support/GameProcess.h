#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <sys/types.h>

#include <nlohmann/json.hpp>

namespace testing_support {

// How a run of the game binary ended.
struct GameRun {
  // Exit status, or -signal when a signal ended it.
  int status = -1;
  // What it printed on stdout and stderr, interleaved.
  std::string output;
  bool killed() const { return status < 0; }
};

// Runs the washday binary with these arguments (no shell), capturing its output. With killAfter, the
// child is sent SIGKILL once that much wall time has passed (if it is still running).
GameRun runGame(const std::vector<std::string>& args,
                std::optional<std::chrono::milliseconds> killAfter = std::nullopt);

// Runs any program the same way; command[0] is looked up on PATH when it has no slash. Throws
// std::runtime_error when it cannot be started.
GameRun runProgram(const std::vector<std::string>& command,
                   std::optional<std::chrono::milliseconds> killAfter = std::nullopt);

// Runs the game like runGame and sends `signal` (SIGKILL unless told) as soon as killWhen() returns true;
// it is asked every few milliseconds while the child runs. For kills timed by the child's own progress,
// not by wall time.
GameRun runGameKilledWhen(const std::vector<std::string>& args, const std::function<bool()>& killWhen,
                          int signal = SIGKILL);

// Counts the lines of a file another process appends to (a transcript being written), reading only what
// was added since the last call. A missing file has 0 lines.
class LineCounter {
 public:
  explicit LineCounter(std::filesystem::path file) : file_(std::move(file)) {}
  std::size_t lines();

 private:
  std::filesystem::path file_;
  std::uintmax_t offset_ = 0;
  std::size_t lines_ = 0;
};

// The game binary's path followed by args: an argv for exec.
std::vector<std::string> gameArgv(const std::vector<std::string>& args);

// Reads a started child's output from outputFd (closing it) until the child closes it, then reaps the
// child. With killAfter, as runGame; with killWhen, as runGameKilledWhen.
GameRun collectRun(pid_t pid, int outputFd, std::optional<std::chrono::milliseconds> killAfter = std::nullopt,
                   const std::function<bool()>& killWhen = {}, int signal = SIGKILL);

// The JSON lines of a transcript file; lines that do not parse are skipped.
std::vector<nlohmann::json> readTranscript(const std::filesystem::path& file);

// Entries of one event kind, in order.
std::vector<nlohmann::json> eventsOf(const std::vector<nlohmann::json>& transcript, const std::string& event);

// A fresh, empty directory under the system temp dir, removed when this goes away.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "washday-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
