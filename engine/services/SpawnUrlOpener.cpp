#include "engine/services/SpawnUrlOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace engine {

SpawnUrlOpener::SpawnUrlOpener(Log* log, std::string program) : UrlOpener(log), program_(std::move(program)) {}

SpawnUrlOpener::~SpawnUrlOpener() { reapFinished(); }

bool SpawnUrlOpener::launch(const std::string& url) {
  reapFinished();
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  // The browser starts in its own process group with default signals, so a Ctrl+C meant for the game
  // does not close it and signals the game ignores are not ignored there.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program_.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    logError("cannot open " + url + ": starting " + program_ + " failed: " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  logInfo("open url: " + url);
  return true;
}

void SpawnUrlOpener::reapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t rc = waitpid(pid, &status, WNOHANG);
    // Gone (or never ours, ECHILD): either way nothing is left to wait for.
    return rc == pid || (rc < 0 && errno != EINTR);
  });
}

void SpawnUrlOpener::waitForChildren() {
  for (pid_t pid : children_) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

}  // namespace engine
