#include "engine/services/SpawnUrlOpener.h"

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
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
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
