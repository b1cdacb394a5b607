/*
 * Draws 2D rectangles and triangles, one draw call each, with a single shader program that takes
 * the whole style through uniforms. init() must succeed before anything else is called. begin()
 * sets the viewport, blending, program and vertex array that each following draw() relies on, so
 * after other GL drawing it has to be called again.
 */
#include "desktop/Painter2D.h"
#include "desktop/Gl.h"


#include "desktop/Shaders.h"

namespace desktop {

Painter2D::~Painter2D() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool Painter2D::init(std::string& error) {
  if (!program_.build(shaders::kUiVertex, shaders::kUiFragment)) {
    error = "ui shader: " + program_.error();
    return false;
  }
  // A core profile context draws nothing without a bound vertex array, even when no vertex
  // attributes are used.
  glGenVertexArrays(1, &vao_);
  return true;
}

void Painter2D::begin(glm::ivec2 screen) {
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Plain alpha over; the destination alpha stays opaque so screenshots are never see-through.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  program_.use();
  program_.set("uScreen", glm::vec2(screen));
  program_.set("uTex", 0);
  glBindVertexArray(vao_);
}

void Painter2D::draw(glm::vec2 min, glm::vec2 size, const Style& s) {
  if (size.x <= 0.0f || size.y <= 0.0f || s.color.a <= 0.0f) return;
  program_.set("uRect", glm::vec4(min, size));
  program_.set("uColor", s.color);
  program_.set("uRadius", s.radius);
  program_.set("uShape", s.shape == Shape::Triangle ? 1 : 0);
  program_.set("uFill", static_cast<int>(s.fill));
  program_.set("uFillAmount", s.fillAmount);
  program_.set("uClockwise", s.clockwise ? 1 : 0);
  program_.set("uAngle", s.angle);
  program_.set("uPivot", s.angle != 0.0f ? s.pivot : min);
  program_.set("uRing", s.ring);
  program_.set("uTextured", s.texture ? 1 : 0);
  if (s.texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture);
  }
  // Four vertices form a strip of two triangles. No vertex buffer is set up here, so the placement
  // comes from uRect.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace desktop
