#include "desktop/DesktopApp.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include <SDL.h>

#include "desktop/DesktopSession.h"
#include "desktop/platform/DisplaySettings.h"
#include "desktop/platform/SettingsFile.h"
#include "desktop/FrameLoop.h"
#include "desktop/FrameTimes.h"
#include "desktop/gl/Screenshot.h"
#include "engine/core/Engine.h"
#include "engine/input/CameraLookSettings.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/log/Log.h"

namespace {

// Frames a screenshot run takes when no frame count was given.
constexpr int kDefaultScreenshotFrames = 60;
// The loop never runs faster than this, so a driver without vsync does not spin.
constexpr Uint32 kMinFrameMs = 16;
// While paused the loop only wakes this often (or on an event).
constexpr int kPausedWaitMs = 100;
// Changed settings are written at most this often (a slider held down changes them every frame).
constexpr Uint32 kSettingsSaveMs = 500;

// Frames of pacing figures in each line of the log.
constexpr std::size_t kPacingFrames = 600;

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void logPacing(engine::Engine& engine, const desktop::FrameTimes& times) {
  const auto s = times.summary();
  if (!s) return;
  char line[160];
  std::snprintf(line, sizeof line, "frame time p50 / p95 / p99: %.1f / %.1f / %.1f ms over %zu frames (at most %u fps)",
                s->p50 * 1e3, s->p95 * 1e3, s->p99 * 1e3, s->frames, 1000u / kMinFrameMs);
  engine.log().info(line);
}

// Said once on the console (the log file keeps its copy); returns the exit code.
int fail(engine::Engine& engine, const std::string& message, int code) {
  engine.log().quiet(engine::LogLevel::Error, message);
  std::cerr << "washday: " << message << "\n";
  return code;
}

desktop::DesktopSession::Options sessionOptions(const DesktopOptions& options, const desktop::DisplaySettings& saved) {
  desktop::DesktopSession::Options s;
  s.placement = saved;
  if (options.width && options.height) {
    s.placement.width = *options.width;
    s.placement.height = *options.height;
    s.placement.fullscreen = false;
  }
  const auto& quality = options.quality ? options.quality : saved.quality;
  if (quality) s.quality = engine::parseQuality(*quality);
  return s;
}

}  // namespace

int runDesktop(engine::Engine& engine, const DesktopOptions& options, const std::function<bool()>& keepGoing,
               const std::function<void()>& beforeFrame, const std::function<void(int)>& whenDone) {
  const bool remember = options.dataDir && !options.screenshot;
  const auto settingsFile = remember ? std::optional(desktop::displaySettingsFile(*options.dataDir)) : std::nullopt;
  const desktop::DisplaySettings saved =
      settingsFile ? desktop::loadDisplaySettings(*settingsFile, engine.log()) : desktop::DisplaySettings{};
  // The player's settings are read even for a screenshot, so a picture shows them.
  engine::PlayerSettings& player = engine::installPlayerSettings(engine);
  const auto playerFile = options.dataDir ? std::optional(desktop::settingsFile(*options.dataDir)) : std::nullopt;
  if (playerFile) desktop::loadSettings(*playerFile, player, engine::cameraLookSettings(), engine.log());
  unsigned playerSaved = player.version();
  Uint32 playerSavedAt = 0;
  auto savePlayerSettings = [&](bool now) {
    if (!playerFile || options.screenshot || player.version() == playerSaved) return;
    if (!now && SDL_GetTicks() - playerSavedAt < kSettingsSaveMs) return;
    playerSaved = player.version();
    playerSavedAt = SDL_GetTicks();
    desktop::saveSettings(*playerFile, player, engine::cameraLookSettings(), engine.log());
  };
  int code = 0;
  {
    desktop::DesktopSession session(engine);
    std::string error;
    if (!session.open(sessionOptions(options, saved), error)) return fail(engine, error, 1);

    int frames = 0;
    // Swap to swap, for the pacing lines of the log (--verbose shows them).
    desktop::FrameTimes pacing;
    auto done = [&] {
      if (!keepGoing()) return true;
      return options.screenshot && !options.frames && frames >= kDefaultScreenshotFrames;
    };
    // One animation frame: events, then stepsPerFrame engine steps of which only the last one draws.
    auto frame = [&]() -> bool {
      if (done()) return false;
      const Uint32 frameStart = SDL_GetTicks();
      const auto events = session.pollEvents();
      if (events == desktop::DesktopSession::Events::Quit) {
        engine.requestQuit();
        return false;
      }
      if (events == desktop::DesktopSession::Events::Paused) {
        // Away from the game nothing moves: no steps, just the last picture kept on screen until focus
        // comes back (or the window is closed).
        session.redraw();
        // The wait is no frame of play.
        pacing.clear();
        desktop::waitWhilePaused(kPausedWaitMs);
        return true;
      }
      session.beginFrame();
      for (int step = 1; step <= options.stepsPerFrame; ++step) {
        beforeFrame();
        if (done()) return false;
        session.step(step == options.stepsPerFrame);
        ++frames;
      }
      session.present();
      savePlayerSettings(false);
      pacing.noteSwap(steadySeconds());
      if (pacing.intervals() >= kPacingFrames) {
        logPacing(engine, pacing);
        pacing.clear();
      }
      desktop::restUntil(frameStart + kMinFrameMs);
      return true;
    };
    auto finish = [&] {
      if (pacing.intervals() >= 2) logPacing(engine, pacing);
      if (options.screenshot) {
        // Draw the final state once more into the back buffer and keep it.
        session.renderer().draw(engine);
        if (!desktop::writeScreenshot(*options.screenshot, session.window().drawableSize(), error)) {
          // A path that cannot be written is a bad command line, only found at the end.
          code = fail(engine, "--screenshot: " + options.screenshot->string() + ": " + error, 2);
        } else {
          engine.log().info("screenshot of frame " + std::to_string(engine.frameCount()) + " written to " +
                            options.screenshot->string());
        }
      }
      savePlayerSettings(true);
      if (settingsFile) {
        desktop::DisplaySettings keep = session.window().placement();
        keep.quality = session.quality().chosenByPlayer()
                           ? std::optional<std::string>(engine::qualityName(session.quality().tier()))
                           : saved.quality;
        desktop::saveDisplaySettings(*settingsFile, keep, engine.log());
      }
      session.close();
    };
    desktop::runFrameLoop(frame, [&] {
      finish();
#ifdef __EMSCRIPTEN__
      // In the page nothing after runFrameLoop runs, and the window is never taken down.
      SDL_Quit();
      if (whenDone) whenDone(code);
#endif
    });
  }
  SDL_Quit();
  if (whenDone) whenDone(code);
  return code;
}
