#pragma once

#include <glm/glm.hpp>

namespace desktop {

// Where the 3D view is drawn: straight into the window, or (multisampled or at a lower resolution) into
// an offscreen buffer that is then resolved and scaled onto the window. The UI is drawn afterwards at
// the window's full resolution either way.
class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds the buffer the view goes to this frame and returns its size in pixels. Falls back to the
  // window when the driver refuses the offscreen buffer.
  glm::ivec2 begin(glm::ivec2 window, float scale, int samples);
  // Copies the view onto the window (when it was drawn offscreen) and leaves the window bound.
  void present();

 private:
  void release();

  unsigned fbo_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
  glm::ivec2 size_{0};
  glm::ivec2 window_{0};
  int samples_ = 0;
  bool offscreen_ = false;
  bool failed_ = false;
};

}  // namespace desktop
