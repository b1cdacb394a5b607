#pragma once

#include <string>

#include <glm/glm.hpp>

#include "desktop/gl/ui/Painter2D.h"
#include "engine/ui/SpriteShapes.h"

namespace desktop {

// Draws the shapes the game registers for its sprite names (engine::SpriteShapes) from simple shapes: no
// image files ship with the game.
class SpritePainter {
 public:
  explicit SpritePainter(Painter2D& painter) : painter_(painter) {}

  // Draws `shape` in the rect (pixels), tinted by style.color; fill and rotation of the style apply.
  // `sprite` is the image's sprite name, which fixes a face's hair.
  void draw(const engine::SpriteShape& shape, const std::string& sprite, glm::vec2 min, glm::vec2 size,
            const Painter2D::Style& style);

 private:
  // One flat piece of a little picture in `colour`, faded with the picture (base's alpha).
  void piece(const Painter2D::Style& base, glm::vec2 min, glm::vec2 size, glm::vec4 colour, float radius);
  void modePicture(const engine::SpriteShape& shape, glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);
  void avatarPicture(const std::string& sprite, glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);
  void dailyPicture(int day, glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);
  void wheelPicture(const engine::SpriteShape& shape, glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);
  void yardPicture(glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);
  void lockBadge(glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);
  // A padlock and a five-pointed star filling the square (min, size) in the style's colour.
  void lockIcon(glm::vec2 min, glm::vec2 size, Painter2D::Style s);
  void starIcon(glm::vec2 min, glm::vec2 size, Painter2D::Style s);
  // A bar of `thickness` from a to b (pixels), with round ends.
  void bar(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color, const Painter2D::Style& base);

  Painter2D& painter_;
};

}  // namespace desktop
