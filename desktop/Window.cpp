/*
 * Opens an SDL window with its GL context and serves size, swap and fullscreen requests on it.
 * open() tries a multisampled context, falls back to a plain one, makes it current, sets vsync and
 * checks that it is usable; the other calls need that to have succeeded. Teardown runs in reverse:
 * context, window, video subsystem.
 */
#include "desktop/Window.h"
#include "desktop/Gl.h"

#include <SDL.h>

namespace desktop {

namespace {
bool isSoftwareRenderer() {
  const std::string renderer = gl::rendererName();
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
         renderer.find("SwiftShader") != std::string::npos;
}
}  // namespace

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  for (int samples : {4, 0}) {
    // SDL reads the context attributes when it creates a window, so they are requested first and
    // each attempt gets a new window.
    gl::requestContext(samples);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      software_ = isSoftwareRenderer();
      // On a CPU rasteriser the attempt with 4 samples is thrown away and the loop goes on to 0,
      // whose context is kept whatever draws it.
      if (samples == 0 || !software_) break;
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      continue;
    }
    error_ = std::string("OpenGL 3.3 context: ") + SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) return false;
  SDL_GL_MakeCurrent(window_, context_);
  // Adaptive vsync first, plain vsync next; without either the loop still runs, just unthrottled.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!gl::contextUsable(error_)) return false;
  // A failed first attempt leaves its message behind even when the second one succeeds.
  error_.clear();
  return true;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  // The desktop variant keeps the screen's current resolution instead of switching the video mode.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
