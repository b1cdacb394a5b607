/*
 * Opens an SDL window with an OpenGL context and tracks the bounds to reopen it with. open sets up
 * video, window and context in turn and stops with error_ filled at the first failure. noteBounds
 * records bounds only while windowed, and setFullscreen calls it before going fullscreen, so
 * placement can still report the windowed bounds during a fullscreen run.
 */
#include "desktop/platform/Window.h"
#include "desktop/gl/Gl.h"

#include <SDL.h>

namespace desktop {

namespace {

// The smallest window the layout is made for.
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;

// Goes by parts of the renderer's name, so open calls it once the context is current.
bool isSoftwareRenderer() {
  const std::string renderer = gl::rendererName();
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
         renderer.find("SwiftShader") != std::string::npos;
}

// A remembered position is used only while its top-left corner is still on a display (a monitor may
// have been unplugged since).
bool onSomeDisplay(int x, int y) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    // The right and bottom edges are outside: a display 1920 wide at x = 0 accepts 0 to 1919.
    // Negative positions can be valid, as displays may lie left of or above the main one.
    if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return true;
  }
  return false;
}

}  // namespace

// The context goes before its window and the video subsystem last. The checks let this run after
// an open that failed partway or was never called.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const std::string& title, const DisplaySettings& placement) {
  // Sharp on high-density screens: Windows scales unaware programs up blurrily otherwise.
  SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  // SDL applies context attributes when the window is created, so they are requested first.
  gl::requestContext(0);
  const bool placed = placement.x && placement.y && onSomeDisplay(*placement.x, *placement.y);
  const int x = placed ? *placement.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = placed ? *placement.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window_ = SDL_CreateWindow(title.c_str(), x, y, placement.width, placement.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  // context_ is also null when the window could not be created, so this one check covers both
  // failures.
  if (!context_) {
    error_ = std::string("OpenGL 3.3 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (!gl::contextUsable(error_)) return false;
  software_ = isSoftwareRenderer();
  // Adaptive vsync first, plain vsync next; without either the loop still runs, just unthrottled.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  noteBounds();
  if (placement.fullscreen) setFullscreen(true);
  error_.clear();
  return true;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::setFullscreen(bool on) {
  if (on == fullscreen_) return;
  if (on) noteBounds();
  // The flag changes only when SDL accepts the switch, so after a refusal it still matches the
  // window and the same call can be tried again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::noteBounds() {
  // SDL's own flags are checked as well because fullscreen_ is set only after the switch returns.
  // A minimised window is skipped to keep its last normal bounds.
  if (fullscreen_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED))) return;
  SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
  SDL_GetWindowPosition(window_, &windowedPosition_.x, &windowedPosition_.y);
}

DisplaySettings Window::placement() const {
  DisplaySettings s;
  s.width = windowedSize_.x;
  s.height = windowedSize_.y;
  s.x = windowedPosition_.x;
  s.y = windowedPosition_.y;
  s.fullscreen = fullscreen_;
  SDL_Rect usable{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // The fit uses the display's usable area, which leaves out such things as the taskbar. If the
  // display cannot be found, the bounds are returned unfitted.
  if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) return fittedToDisplay(s, usable.w, usable.h);
  return s;
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

}  // namespace desktop
