#pragma once

namespace engine {

// Asks the app to quit. The engine polls quitRequested() at the end of each frame and then runs the
// quit hooks and the final prefs commit.
class AppQuit {
 public:
  virtual ~AppQuit() = default;
  // Requests the quit; the current frame still finishes.
  virtual void quit() = 0;
  // True once quit() has been called.
  virtual bool quitRequested() const = 0;
};

}  // namespace engine
