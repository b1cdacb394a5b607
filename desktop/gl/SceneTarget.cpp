/*
 * Sends a frame through an offscreen framebuffer when multisampling or another resolution is asked
 * for, then blits it onto the window. begin() picks and binds the target, the caller draws, and
 * present() acts on the choice begin() stored. The buffers are kept between frames and rebuilt
 * only when the size or sample count changes.
 */
#include "desktop/gl/SceneTarget.h"

#include <algorithm>
#include <cmath>

#include "desktop/gl/Gl.h"

namespace desktop {

SceneTarget::~SceneTarget() { release(); }

// Names that are 0 are skipped, so a target that never went offscreen makes no GL calls here;
// otherwise the GL context must still be current.
void SceneTarget::release() {
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  color_ = depth_ = fbo_ = 0;
  size_ = glm::ivec2(0);
}

glm::ivec2 SceneTarget::begin(glm::ivec2 window, float scale, int samples) {
  window_ = window;
  // A multisampled buffer resolves only onto one of its own size, so multisampling keeps the full size.
  const glm::ivec2 size =
      samples > 0 ? window : glm::max(glm::ivec2(glm::round(glm::vec2(window) * scale)), glm::ivec2(1));
  offscreen_ = !failed_ && (size != window || samples > 0);
  if (!offscreen_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return window;
  }
  if (size != size_ || samples != samples_) {
    release();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Keeps the requested count, not the clamped one: with 16 asked for and 8 supported, storing 8
    // would rebuild the buffers every frame.
    samples_ = samples;
    const int use = std::min(samples, static_cast<int>(maxSamples));
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Drawing straight into the window still works, just without the extras.
      release();
      // Stays set, so later frames go straight to the window without trying again.
      failed_ = true;
      offscreen_ = false;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return window;
    }
    size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return size_;
}

void SceneTarget::present() {
  if (!offscreen_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // GL wants equal sizes for a multisampled blit, which begin() ensures; only a rescaled view
  // needs linear filtering.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window_.x, window_.y, GL_COLOR_BUFFER_BIT,
                    size_ == window_ ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace desktop
