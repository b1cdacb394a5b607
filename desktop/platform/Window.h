#pragma once

#include <string>

#include <glm/glm.hpp>

#include "desktop/platform/DisplaySettings.h"

struct SDL_Window;

namespace desktop {

// The SDL window with its OpenGL 3.3 core context: resizable, high-DPI aware, windowed or fullscreen on
// the desktop's resolution. The context has no multisampling of its own (the 3D view brings its own
// target); vsync when the driver has it.
class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens at the placement's size (and position, when it still lies on a display), fullscreen if it says
  // so. False with error() set when SDL video or the context fails.
  bool open(const std::string& title, const DisplaySettings& placement);
  const std::string& error() const { return error_; }

  void swap();
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }
  // Notes the windowed size and position after a resize or move (fullscreen leaves them as they were).
  void noteBounds();
  // Where the window stands, to remember: the last windowed bounds and the fullscreen choice.
  DisplaySettings placement() const;
  // Drawable size in pixels (larger than the window size on high-density screens).
  glm::ivec2 drawableSize() const;
  // Window size in screen coordinates (what mouse events use).
  glm::ivec2 windowSize() const;
  SDL_Window* handle() const { return window_; }
  // True when the context draws on the CPU (Mesa's llvmpipe or softpipe, as under Xvfb).
  bool softwareRenderer() const { return software_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool software_ = false;
  glm::ivec2 windowedSize_{0};
  glm::ivec2 windowedPosition_{0};
  std::string error_;
};

}  // namespace desktop
