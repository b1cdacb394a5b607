/*
 * Each draw call becomes one four-corner strip whose place, colour, rounding, fill and turn are
 * sent as uniforms, with no vertex buffer involved. A style picks one of 16 shader variants, which
 * are built on first use and then kept. Call init once with a GL context current, then begin
 * before each batch of draws, since begin sets the blending, viewport and vertex array that draw
 * relies on.
 */
#include "desktop/gl/ui/Painter2D.h"
#include "desktop/gl/Gl.h"


#include "desktop/gl/Shaders.h"

namespace desktop {

Painter2D::~Painter2D() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

namespace {

// Which variant of the shader a style needs: its shape, fill and texturing.
int variantOf(const Painter2D::Style& s) {
  // Bit 0 is the shape, bits 1 and 2 the fill, bit 3 the texturing. An untextured triangle with a
  // radial fill gives 1 | 3 << 1 = 7, which variant() takes apart again.
  return (s.shape == Painter2D::Shape::Triangle ? 1 : 0) | static_cast<int>(s.fill) << 1 | (s.texture ? 1 : 0) << 3;
}

}  // namespace

bool Painter2D::init(std::string& error) {
  // The common variant now, so a broken driver shows at start; the others when first drawn.
  if (!variant(0)) {
    error = "ui shader: " + error_;
    return false;
  }
  glGenVertexArrays(1, &vao_);
  return true;
}

GlProgram* Painter2D::variant(int key) {
  std::unique_ptr<GlProgram>& program = variants_[static_cast<std::size_t>(key)];
  if (!program) {
    program = std::make_unique<GlProgram>();
    const std::string constants = "const int uShape = " + std::to_string(key & 1) +
                                  ";\nconst int uFill = " + std::to_string(key >> 1 & 3) +
                                  ";\nconst int uTextured = " + std::to_string(key >> 3 & 1) + ";\n";
    if (!program->build(shaders::kUiVertex, shaders::kUiFragment, constants)) {
      error_ = program->error();
      // Emptying the slot keeps a half-made program from being handed out by the next call with
      // this key.
      program.reset();
      return nullptr;
    }
  }
  return program.get();
}

void Painter2D::begin(glm::ivec2 screen) {
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Plain alpha over; the destination alpha stays opaque so screenshots are never see-through.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  screen_ = screen;
  // Forgetting the last program makes the first draw bind its shader again and send the new window
  // size, even if other code bound another program in between.
  current_ = nullptr;
  glBindVertexArray(vao_);
}

void Painter2D::draw(glm::vec2 min, glm::vec2 size, const Style& s) {
  // Rejected before the variant lookup, so an invisible shape never causes a shader build.
  if (size.x <= 0.0f || size.y <= 0.0f || s.color.a <= 0.0f) return;
  GlProgram* program = variant(variantOf(s));
  if (!program) return;
  if (program != current_) {
    current_ = program;
    program->use();
    program->set("uScreen", glm::vec2(screen_));
    program->set("uTex", 0);
  }
  program->set("uRect", glm::vec4(min, size));
  program->set("uColor", s.color);
  program->set("uRadius", s.radius);
  program->set("uFillAmount", s.fillAmount);
  program->set("uClockwise", s.clockwise ? 1 : 0);
  program->set("uAngle", s.angle);
  program->set("uPivot", s.angle != 0.0f ? s.pivot : min);
  program->set("uRing", s.ring);
  if (s.texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture);
  }
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace desktop
