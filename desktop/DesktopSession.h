#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "desktop/platform/DisplaySettings.h"
#include "desktop/gl/FrameRenderer.h"
#include "desktop/platform/InputMapper.h"
#include "desktop/platform/TestPad.h"
#include "desktop/platform/PageHooks.h"
#include "desktop/platform/Window.h"
#include "engine/render/RenderQuality.h"

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

namespace desktop {

class MixerAudioBackend;

// The engine in a window: the window, the renderer drawing at the engine's render step, input from SDL
// and, when asked, sound through SDL_mixer. Shared by the game's loop and the frame benchmark, so both
// run the same frame.
class DesktopSession {
 public:
  struct Options {
    // The window's size, position and fullscreen choice to start with.
    DisplaySettings placement;
    // The render tier; unset: low on a CPU rasteriser, high on a GPU.
    std::optional<engine::QualityTier> quality;
    bool audio = true;
  };

  explicit DesktopSession(engine::Engine& engine);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // False with the reason in `error` when the window or the renderer cannot start.
  bool open(const Options& options, std::string& error);
  // Stops drawing and hands sound back to the recorder; the window stays until this goes away.
  void close();

  enum class Events { Run, Paused, Quit };
  // Feeds this frame's SDL events to the engine; handles fullscreen keys and focus (pause).
  Events pollEvents();
  // A frame in parts, so the caller can act between them (the bot reads the laid-out UI): input and
  // canvases sized to the window; one or more engine steps, of which the one with `draw` draws; the
  // present.
  void beginFrame();
  void step(bool draw);
  void present();
  // While paused: the last picture again, no step.
  void redraw();

  Window& window() { return window_; }
  FrameRenderer& renderer() { return *renderer_; }
  engine::RenderQuality& quality() { return *quality_; }

 private:
  // Hands the engine the drawable size and its pixels per window point.
  void applyScreen();
  void setPaused(bool paused);

  engine::Engine& engine_;
  Window window_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<InputMapper> input_;
  std::unique_ptr<TestPad> testPad_;
  std::unique_ptr<PageHooks> page_;
  engine::RenderSystem* system_ = nullptr;
  engine::RenderQuality* quality_ = nullptr;
  MixerAudioBackend* mixer_ = nullptr;
  unsigned settingsSeen_ = 0;
  bool audio_ = false;
  bool paused_ = false;
};

}  // namespace desktop
