#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace engine {

// Desktop: starts xdg-open with the address as its one argument (no shell ever sees it). Finished
// children are reaped on the next open and when the opener goes away.
class SpawnUrlOpener : public UrlOpener {
 public:
  // program is looked up in PATH unless it contains a '/'. Usually "xdg-open".
  explicit SpawnUrlOpener(Log* log = nullptr, std::string program = "xdg-open");
  ~SpawnUrlOpener() override;

  // Blocks until every started child has exited (tests; the game never waits for a browser).
  void waitForChildren();

 protected:
  bool launch(const std::string& url) override;

 private:
  void reapFinished();

  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace engine
