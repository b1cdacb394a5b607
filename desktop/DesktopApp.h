#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

// How the desktop window runs.
struct DesktopOptions {
  // Write a PNG of the last frame here when the run ends.
  std::optional<std::filesystem::path> screenshot;
  // The run's frame cap (the caller's keepGoing enforces it); a screenshot without one is taken after
  // 60 frames.
  std::optional<int> frames;
  // The starting window size (--window); without it the window opens as it was last left (else 1280x720).
  std::optional<int> width, height;
  // "low" or "high" (--quality); without it the player's choice from the settings, else the renderer's.
  std::optional<std::string> quality;
  // Where the window's placement and the chosen tier are remembered between runs.
  std::optional<std::filesystem::path> dataDir;
  // Engine steps per drawn frame (fixed-step runs fast-forward with more than 1).
  int stepsPerFrame = 1;
};

// Runs the engine in a window until keepGoing() turns false or the window is closed: each frame polls
// SDL input into the engine, calls beforeFrame(), steps the engine (which draws at its render step) and
// presents. Sound goes through SDL_mixer when a device opens, else stays silent with one log line.
// A screenshot run neither reads nor keeps the remembered placement, so its picture has a known size.
// The caller built the engine and its scenes, and shuts the engine down afterwards. The code is 0, or 1
// when the window or renderer could not start or the screenshot could not be written (said on stderr).
// When the run ends, after the window is closed, whenDone(code) runs: on the desktop before this
// returns the code; in the browser, where animation frames drive the loop, this does not return after
// a successful start and whenDone runs on the last frame. A start that fails returns 1 at once.
int runDesktop(engine::Engine& engine, const DesktopOptions& options, const std::function<bool()>& keepGoing,
               const std::function<void()>& beforeFrame, const std::function<void(int)>& whenDone);
