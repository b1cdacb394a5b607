#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "desktop/gl/GlProgram.h"

namespace desktop {

// Immediate 2D drawing in window pixels (origin top-left, y down): rounded rectangles, circles,
// triangles and textured quads, each optionally turned about a pivot and partly filled.
class Painter2D {
 public:
  enum class Shape { RoundedRect, Triangle };
  enum class Fill { None, Horizontal, Vertical, Radial };

  struct Style {
    glm::vec4 color{1.0f};
    // Corner radius in pixels; half the smaller side makes a circle or pill.
    float radius = 0.0f;
    Shape shape = Shape::RoundedRect;
    Fill fill = Fill::None;
    float fillAmount = 1.0f;
    bool clockwise = true;
    // Counter-clockwise degrees about `pivot` (window pixels).
    float angle = 0.0f;
    glm::vec2 pivot{0.0f};
    // A GL texture multiplied in (0 for none).
    unsigned texture = 0;
    // Draws only an outline this many pixels wide (0 fills).
    float ring = 0.0f;
  };

  Painter2D() = default;
  ~Painter2D();
  Painter2D(const Painter2D&) = delete;
  Painter2D& operator=(const Painter2D&) = delete;

  bool init(std::string& error);
  // Sets up blending and the window size; call once before the frame's 2D drawing.
  void begin(glm::ivec2 screen);
  // Draws `style` over the rect (min corner, size) in pixels.
  void draw(glm::vec2 min, glm::vec2 size, const Style& style);

 private:
  // The shader built for one shape, fill and texturing (16 in all), so each holds only its own work.
  GlProgram* variant(int key);

  std::array<std::unique_ptr<GlProgram>, 16> variants_;
  GlProgram* current_ = nullptr;
  glm::ivec2 screen_{0};
  std::string error_;
  unsigned vao_ = 0;
};

}  // namespace desktop
