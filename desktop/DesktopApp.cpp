#include "desktop/DesktopApp.h"
#include "desktop/Gl.h"

#include <iostream>
#include <memory>
#include <string>

#include <SDL.h>

#include "desktop/FrameLoop.h"
#include "desktop/FrameRenderer.h"
#include "desktop/InputMapper.h"
#include "desktop/MixerAudioBackend.h"
#include "desktop/RenderSystem.h"
#include "desktop/Screenshot.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

// Frames a screenshot run takes when no frame count was given.
constexpr int kDefaultScreenshotFrames = 60;
// The loop never runs faster than this, so a driver without vsync does not spin.
constexpr Uint32 kMinFrameMs = 16;
// While paused the loop only wakes this often (or on an event).
constexpr int kPausedWaitMs = 100;

int fail(engine::Engine& engine, const std::string& message) {
  engine.log().error(message);
  std::cerr << "washday: " << message << "\n";
  return 1;
}

// Hands sound to the mixer; sources already playing (music started on awake) carry on there.
void startAudio(engine::Engine& engine) {
  auto mixer = std::make_unique<desktop::MixerAudioBackend>(engine.log());
  if (!mixer->open()) return;
  engine::AudioSystem& audio = engine::installAudio(engine, std::move(mixer));
  for (engine::AudioSource* s : engine.findObjectsOfType<engine::AudioSource>()) {
    if (s->isPlaying()) audio.backend().play(*s);
  }
}

std::string describeGl() {
  auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  return "OpenGL " + text(GL_VERSION) + " on " + desktop::gl::rendererName();
}

void setAudioPaused(engine::Engine& engine, bool paused) {
  if (auto* audio = engine.system<engine::AudioSystem>()) audio->backend().setPaused(paused);
}

}  // namespace

int runDesktop(engine::Engine& engine, const DesktopOptions& options, const std::function<bool()>& keepGoing,
               const std::function<void()>& beforeFrame, const std::function<void(int)>& whenDone) {
  SDL_SetMainReady();
  int code = 0;
  desktop::RenderSystem* system = nullptr;
  {
    desktop::Window window;
    if (!window.open("washday", options.width, options.height)) {
      return fail(engine, "cannot open the window: " + window.error());
    }
    desktop::FrameRenderer renderer(window);
    std::string error;
    if (!renderer.init(error)) return fail(engine, "cannot start the renderer: " + error);
    engine.log().info(describeGl());
    system = engine.system<desktop::RenderSystem>();
    if (!system) system = &engine.addSystem(std::make_unique<desktop::RenderSystem>());
    system->attach(&renderer);
    startAudio(engine);

    desktop::InputMapper input(engine, window);
    bool paused = false;
    int frames = 0;
    auto done = [&] {
      if (!keepGoing()) return true;
      return options.screenshot && !options.frames && frames >= kDefaultScreenshotFrames;
    };
    // One animation frame: events, then stepsPerFrame engine steps of which only the last one draws.
    auto frame = [&]() -> bool {
      if (done()) return false;
      const Uint32 frameStart = SDL_GetTicks();
      bool quit = false;
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        switch (input.handle(event)) {
          case desktop::InputMapper::Action::Quit: quit = true; break;
          case desktop::InputMapper::Action::ToggleFullscreen: window.toggleFullscreen(); break;
          case desktop::InputMapper::Action::FocusLost:
            if (!paused) {
              paused = true;
              engine.setApplicationPaused(true);
              setAudioPaused(engine, true);
            }
            break;
          case desktop::InputMapper::Action::FocusGained:
            if (paused) {
              paused = false;
              engine.setApplicationPaused(false);
              setAudioPaused(engine, false);
            }
            break;
          case desktop::InputMapper::Action::None: break;
        }
      }
      if (quit) {
        engine.requestQuit();
        return false;
      }
      if (paused) {
        // Away from the game nothing moves: no steps, just the last picture kept on screen until focus
        // comes back (or the window is closed).
        renderer.draw(engine);
        window.swap();
        desktop::waitWhilePaused(kPausedWaitMs);
        return true;
      }
      input.beginFrame();
      desktop::UiRenderer::updateCanvases(engine, window.drawableSize());
      for (int step = 1; step <= options.stepsPerFrame; ++step) {
        beforeFrame();
        if (done()) return false;
        system->attach(step == options.stepsPerFrame ? &renderer : nullptr);
        engine.step();
        ++frames;
      }
      window.swap();
      desktop::restUntil(frameStart + kMinFrameMs);
      return true;
    };
    auto finish = [&] {
      if (options.screenshot) {
        // Draw the final state once more into the back buffer and keep it.
        renderer.draw(engine);
        if (!desktop::writeScreenshot(*options.screenshot, window.drawableSize(), error)) {
          code = fail(engine, "screenshot: " + error);
        } else {
          engine.log().info("screenshot of frame " + std::to_string(engine.frameCount()) + " written to " +
                            options.screenshot->string());
        }
      }
      system->detach();
      // Quit hooks run after this: their sounds go to the recorder, not a closed device.
      engine::installAudio(engine, nullptr);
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
