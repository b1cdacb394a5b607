/*
 * Starts a program as a child process, gathers what it prints and reports how it ended, with
 * helpers for transcripts and scratch directories. The run functions all spawn the child with its
 * output on one pipe, then hand the pid and the pipe's read end to collectRun. That loop
 * alternates between checking whether to send a signal and polling the pipe, and it reaps the
 * child only after the output has ended.
 */
#include "tests/support/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <fstream>
#include <random>
#include <stdexcept>

extern char** environ;

namespace testing_support {

std::vector<std::string> gameArgv(const std::vector<std::string>& args) {
  std::vector<std::string> argv{WASHDAY_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

namespace {

// Starts a program with stdout and stderr on one pipe; returns the child and the pipe's read end.
std::pair<pid_t, int> spawnProgram(const std::vector<std::string>& command) {
  int pipeFds[2];
  // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 lose the
  // flag, so its stdout and stderr stay open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<std::string> argvStrings = command;
  std::vector<char*> argv;
  for (auto& a : argvStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read end would never report end of file and
  // collectRun would wait forever.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    throw std::runtime_error(std::string("cannot start ") + argv[0]);
  }
  return {pid, pipeFds[0]};
}

constexpr int kKillCheckMs = 2;

}  // namespace

GameRun runGame(const std::vector<std::string>& args, std::optional<std::chrono::milliseconds> killAfter) {
  return runProgram(gameArgv(args), killAfter);
}

GameRun runProgram(const std::vector<std::string>& command, std::optional<std::chrono::milliseconds> killAfter) {
  const auto [pid, fd] = spawnProgram(command);
  return collectRun(pid, fd, killAfter);
}

GameRun runGameKilledWhen(const std::vector<std::string>& args, const std::function<bool()>& killWhen, int signal) {
  const auto [pid, fd] = spawnProgram(gameArgv(args));
  return collectRun(pid, fd, std::nullopt, killWhen, signal);
}

std::size_t LineCounter::lines() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return lines_;
  in.seekg(static_cast<std::streamoff>(offset_));
  char buffer[8192];
  // The last, short read sets the fail state but still delivers bytes, hence the gcount test:
  // 10000 new bytes come as 8192, then 1808, then 0. A half-written line counts once its newline
  // arrives.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    lines_ += static_cast<std::size_t>(std::count(buffer, buffer + n, '\n'));
    offset_ += n;
  }
  return lines_;
}

GameRun collectRun(pid_t pid, int outputFd, std::optional<std::chrono::milliseconds> killAfter,
                   const std::function<bool()>& killWhen, int signal) {
  GameRun run;
  const auto start = std::chrono::steady_clock::now();
  bool sentKill = false;
  char buffer[4096];
  for (;;) {
    int waitMs = -1;
    if (killAfter && !sentKill) {
      // Recomputed on each pass because output wakes poll early: with a limit of 500 ms and 120 ms
      // gone, the next wait is at most 380 ms.
      const auto left = *killAfter - std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start);
      if (left.count() <= 0) {
        kill(pid, signal);
        sentKill = true;
      } else {
        waitMs = static_cast<int>(left.count());
      }
    }
    if (killWhen && !sentKill) {
      if (killWhen()) {
        // The child is not reaped until after the loop, so its pid cannot have passed to another
        // process even if it has already exited. Once the signal is sent, waitMs stays -1 and the
        // loop just drains the remaining output.
        kill(pid, signal);
        sentKill = true;
      } else {
        waitMs = kKillCheckMs;
      }
    }
    pollfd fd{outputFd, POLLIN, 0};
    const int ready = poll(&fd, 1, waitMs);
    if (ready == 0) continue;
    if (ready < 0) break;
    const ssize_t n = read(outputFd, buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<size_t>(n));
  }
  close(outputFd);

  int status = 0;
  waitpid(pid, &status, 0);
  // Exit code 3 gives 3, death by SIGKILL gives -9, which is what killed() tests for.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return run;
}

std::vector<nlohmann::json> readTranscript(const std::filesystem::path& file) {
  std::vector<nlohmann::json> entries;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // Parsing without exceptions yields a discarded value for a bad line, such as one cut short by
    // a kill.
    auto entry = nlohmann::json::parse(line, nullptr, false);
    if (!entry.is_discarded()) entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<nlohmann::json> eventsOf(const std::vector<nlohmann::json>& transcript, const std::string& event) {
  std::vector<nlohmann::json> out;
  for (const auto& e : transcript) {
    if (e.value("event", "") == event) out.push_back(e);
  }
  return out;
}

TempDir::TempDir(const std::string& prefix) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random() % 100000000));
    // False means the directory already exists, so another name is drawn; other failures throw.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
