#pragma once

#include "engine/services/AppQuit.h"

namespace engine {

// Records quit requests; the desktop and headless front ends both use it and stop when it is set.
class SimulatedAppQuit : public AppQuit {
 public:
  void quit() override { ++requests_; }
  bool quitRequested() const override { return requests_ > 0; }
  // How many times quit() was called.
  int requestCount() const { return requests_; }

 private:
  int requests_ = 0;
};

}  // namespace engine
