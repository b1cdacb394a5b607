#pragma once

#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace desktop {

// The SDL window with its OpenGL 3.3 core context. Multisampling is asked for and dropped if the driver
// refuses it or draws on the CPU, where it would cost most of the frame; vsync likewise.
class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens a resizable window of this size. False with error() set when SDL video or the context fails.
  bool open(const std::string& title, int width, int height);
  const std::string& error() const { return error_; }

  void swap();
  void toggleFullscreen();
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
  std::string error_;
};

}  // namespace desktop
