#pragma once

// Starts a program from a bench (no shell) with some variables of its own and on chosen cores, and reads
// its output line by line as it comes, with the time each line arrived.

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace bench_support {

struct ChildRun {
  // Exit status, or -1 when it could not start or a signal ended it.
  int status = -1;
  std::string output;
};

// Runs `command` (command[0] a path) with `env` added to this process's variables and, when `cores` is not
// empty, held to those cores. onLine(line, seconds since the start) is called for each line of its stdout
// and stderr as it arrives.
inline ChildRun runChild(const std::vector<std::string>& command, const std::map<std::string, std::string>& env,
                         const std::vector<int>& cores,
                         const std::function<void(const std::string&, double)>& onLine = {}) {
  ChildRun run;
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!env.count(entry.substr(0, entry.find('=')))) envStrings.push_back(entry);
  }
  for (const auto& [name, value] : env) envStrings.push_back(name + "=" + value);
  std::vector<char*> envp, argv;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = command;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The child inherits this thread's cores: held to the chosen ones only while it starts.
  cpu_set_t before, chosen;
  sched_getaffinity(0, sizeof before, &before);
  if (!cores.empty()) {
    CPU_ZERO(&chosen);
    for (int c : cores) CPU_SET(c, &chosen);
    sched_setaffinity(0, sizeof chosen, &chosen);
  }
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  if (!cores.empty()) sched_setaffinity(0, sizeof before, &before);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return run;
  }
  std::string pending;
  char buffer[4096];
  while (true) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.output.append(buffer, static_cast<std::size_t>(n));
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      if (onLine) onLine(pending.substr(0, end), at);
    }
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Idle time of every core so far (Linux's /proc/stat, in clock ticks), by core number.
inline std::map<int, unsigned long long> idleTicks() {
  std::map<int, unsigned long long> idle;
  std::ifstream stat("/proc/stat");
  std::string line;
  while (std::getline(stat, line)) {
    int core = -1;
    unsigned long long user = 0, nice = 0, system = 0, idleNow = 0;
    if (std::sscanf(line.c_str(), "cpu%d %llu %llu %llu %llu", &core, &user, &nice, &system, &idleNow) == 5) {
      idle[core] = idleNow;
    }
  }
  return idle;
}

// `count` of the cores this process may run on, those that stood idle longest over a short look (on a
// machine others share, the ones least in use); in ascending order. Fewer when it may use fewer.
inline std::vector<int> idlestCores(int count) {
  cpu_set_t mask;
  std::vector<int> cores;
  if (sched_getaffinity(0, sizeof mask, &mask) != 0) return cores;
  const auto before = idleTicks();
  usleep(300 * 1000);
  const auto after = idleTicks();
  std::vector<std::pair<unsigned long long, int>> byIdle;
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (!CPU_ISSET(c, &mask)) continue;
    const auto a = after.find(c), b = before.find(c);
    byIdle.emplace_back(a != after.end() && b != before.end() ? a->second - b->second : 0, c);
  }
  // Most idle first; among equals the higher core, away from core 0's interrupts.
  std::sort(byIdle.begin(), byIdle.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first > y.first : x.second > y.second;
  });
  for (std::size_t i = 0; i < byIdle.size() && static_cast<int>(cores.size()) < count; ++i) {
    cores.push_back(byIdle[i].second);
  }
  std::sort(cores.begin(), cores.end());
  return cores;
}

}  // namespace bench_support
