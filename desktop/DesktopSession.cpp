/*
 * Runs an engine inside an SDL window. open() brings up the window, a splash picture, the
 * renderer, sound and input in that order, and the later parts hold on to the earlier ones. A
 * frame is then pollEvents(), beginFrame(), one or more step() calls and present(); while
 * pollEvents() reports Paused, redraw() takes the place of the last three. The engine owns the
 * render, quality and audio systems, so this class keeps only raw pointers to them, and close()
 * must unhook the renderer before it is destroyed.
 */
#include "desktop/DesktopSession.h"
#include "desktop/gl/Gl.h"

#include <SDL.h>

#include <chrono>

#include "desktop/audio/MixerAudioBackend.h"
#include "desktop/gl/SplashFrame.h"
#include "desktop/gl/ui/UiRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/PlayerSettings.h"

namespace desktop {

namespace {

// Set while the program loads, before main: the start that "first frame on screen" counts from.
const std::chrono::steady_clock::time_point gProgramStart = std::chrono::steady_clock::now();

// Hands sound to the mixer; sources already playing (music started on awake) carry on there. Null when
// there is no device.
MixerAudioBackend* startAudio(engine::Engine& engine) {
  // The mixer gets a pointer to the player's volumes and reads them when it works out a gain, so a
  // moved slider needs only a slidersChanged() call.
  auto mixer = std::make_unique<MixerAudioBackend>(engine.log(), &engine::installPlayerSettings(engine).volumes);
  if (!mixer->open()) return nullptr;
  // The raw pointer is taken before ownership moves to the audio system; it is good only until
  // another backend is installed, as close() does.
  MixerAudioBackend* kept = mixer.get();
  engine::AudioSystem& audio = engine::installAudio(engine, std::move(mixer));
  for (engine::AudioSource* s : engine.findObjectsOfType<engine::AudioSource>()) {
    if (s->isPlaying()) audio.backend().play(*s);
  }
  return kept;
}

std::string describeGl() {
  auto text = [](GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  return "OpenGL " + text(GL_VERSION) + " on " + gl::rendererName();
}

}  // namespace

DesktopSession::DesktopSession(engine::Engine& engine) : engine_(engine) {}

// close() comes first because the render system still points at renderer_. page_ goes before
// input_, which its callback uses, and renderer_ goes while window_ and its GL context still
// exist.
DesktopSession::~DesktopSession() {
  close();
  page_.reset();
  testPad_.reset();
  input_.reset();
  renderer_.reset();
}

// May run twice, by hand and again from the destructor: the first call clears system_ and audio_,
// so the second finds nothing to undo.
void DesktopSession::close() {
  if (system_) system_->detach();
  system_ = nullptr;
  // Quit hooks run after this: their sounds go to the recorder, not a closed device.
  if (audio_) engine::installAudio(engine_, nullptr);
  audio_ = false;
  // The backend this pointed at has been replaced, so beginFrame() must not reach it any more.
  mixer_ = nullptr;
}

bool DesktopSession::open(const Options& options, std::string& error) {
  // Tells SDL that the program brings its own main; it has to come before SDL is initialised.
  SDL_SetMainReady();
  if (!window_.open("washday", options.placement)) {
    error = "cannot open the window: " + window_.error();
    return false;
  }
  // The splash goes on screen first, its sky at once and its title next; the renderer (shaders, meshes,
  // pictures, fonts) and sound are made ready behind it.
  drawSplashSky();
  window_.swap();
  // Measured after the swap has returned, and cut to whole milliseconds: 187.9 ms is logged as
  // 187.
  const auto shown = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gProgramStart);
  engine_.log().info("first frame on screen " + std::to_string(shown.count()) + " ms after the program started");
  drawSplashFrame(window_.drawableSize());
  window_.swap();
  const engine::QualityTier tier =
      options.quality.value_or(window_.softwareRenderer() ? engine::QualityTier::Low : engine::QualityTier::High);
  // A RenderQuality already in the engine keeps its own tier; the one worked out above only seeds
  // a new system.
  quality_ = engine_.system<engine::RenderQuality>();
  if (!quality_) quality_ = &engine_.addSystem(std::make_unique<engine::RenderQuality>(tier));
  renderer_ = std::make_unique<FrameRenderer>(window_, *quality_);
  // On failure input_ and system_ are still unset, so the session must not be polled or stepped;
  // the destructor copes with the half-built state.
  if (!renderer_->init(error)) {
    error = "cannot start the renderer: " + error;
    return false;
  }
  engine_.log().info(describeGl() + ", " + engine::qualityName(quality_->tier()) + " quality");
  system_ = engine_.system<engine::RenderSystem>();
  if (!system_) system_ = &engine_.addSystem(std::make_unique<engine::RenderSystem>());
  system_->attach(renderer_.get());
  // A missing sound device does not fail open(): mixer_ stays null, and audio_ then tells close()
  // that there is no backend to take out.
  if (options.audio) mixer_ = startAudio(engine_);
  audio_ = mixer_ != nullptr;
  input_ = std::make_unique<InputMapper>(engine_, window_);
  testPad_ = TestPad::fromEnvironment(engine_.log());
  // The callback captures this and uses input_, so it is made after input_; the session cannot be
  // copied, which keeps the captured pointer right.
  page_ = std::make_unique<PageHooks>(engine_, window_, [this](bool paused) {
    // Nothing stays held while the page is away.
    if (paused) input_->releaseAll();
    setPaused(paused);
  });
  return true;
}

// Both window focus and the page hooks end up here. A repeat of the current state is dropped, so
// the engine and the audio backend hear of each change once.
void DesktopSession::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  engine_.setApplicationPaused(paused);
  if (auto* audio = engine_.system<engine::AudioSystem>()) audio->backend().setPaused(paused);
}

// Drains the whole queue before answering, so the result is the state after the last event: focus
// lost and regained within one call gives Run. Quit returns at once and leaves later events in the
// queue.
DesktopSession::Events DesktopSession::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (input_->handle(event)) {
      case InputMapper::Action::Quit: return Events::Quit;
      case InputMapper::Action::ToggleFullscreen: window_.toggleFullscreen(); break;
      case InputMapper::Action::FocusLost: setPaused(true); break;
      case InputMapper::Action::FocusGained: setPaused(false); break;
      case InputMapper::Action::None: break;
    }
    // Checked apart from the mapper's action, since the breaks above leave only the switch: a move
    // or resize is noted even when the mapper made nothing of it.
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_MOVED)) {
      window_.noteBounds();
    }
  }
  return paused_ ? Events::Paused : Events::Run;
}

void DesktopSession::beginFrame() {
  input_->beginFrame();
  page_->beginFrame();
  // Comparing versions folds many changes into one update: going from 3 to 7 between two frames
  // calls slidersChanged() once. The version is recorded even without a mixer.
  if (const auto* settings = engine::playerSettings(engine_); settings && settings->version() != settingsSeen_) {
    settingsSeen_ = settings->version();
    if (mixer_) mixer_->slidersChanged();
  }
  applyScreen();
}

// The renderer is attached anew for each step. With four steps to a frame, three run the engine
// with no renderer and the fourth draws.
void DesktopSession::step(bool draw) {
  system_->attach(draw ? renderer_.get() : nullptr);
  engine_.step();
}

void DesktopSession::present() { window_.swap(); }

void DesktopSession::applyScreen() {
  const glm::ivec2 pixels = window_.drawableSize();
  const glm::ivec2 points = window_.windowSize();
  engine_.setScreenSize(pixels);
  // For example, 2560 pixels over 1280 points gives a density of 2. A width of zero points would
  // divide by zero, so the previous density is kept.
  if (points.x > 0) engine_.setScreenDensity(static_cast<float>(pixels.x) / static_cast<float>(points.x));
}

// Takes the screen size again first, so a window resized while paused is drawn at its new size.
// The renderer is called directly, because an engine step would move the game on.
void DesktopSession::redraw() {
  applyScreen();
  renderer_->draw(engine_);
  window_.swap();
}

}  // namespace desktop
