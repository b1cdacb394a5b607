#pragma once

#include <string>

#include <glm/glm.hpp>

#include "desktop/gl/ui/Painter2D.h"

namespace desktop {

// Draws the game's named pictures from simple shapes (no image files ship with the game): "tick",
// "cross", "coin", "lock", "circle", "star", "mode:NAME", "avatar:NAME", "daily:N", "wheel", "pointer"... An unknown or empty name draws the plain rounded rect of
// the style, so a missing picture still shows its colour and size.
class SpritePainter {
 public:
  explicit SpritePainter(Painter2D& painter) : painter_(painter) {}

  // True when `name` is a picture this painter knows.
  static bool knows(const std::string& name);
  // Draws `name` in the rect (pixels), tinted by style.color; fill and rotation of the style apply.
  void draw(const std::string& name, glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);

 private:
  // "mode:NAME": a small scene of the mode (night modes under a moon, truck modes on big wheels).
  void modePicture(const std::string& name, glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);
  // "avatar:NAME": a round smiling face in the style's colour, with hair whose colour the name fixes.
  void avatarPicture(const std::string& name, glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);
  // "daily:N": the day's card with a pile of coins that grows with the day.
  void dailyPicture(const std::string& name, glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);
  // "wheel": a prize wheel of eight sectors in two shades of the style's colour, sector p centred 45*p
  // degrees clockwise of the top (where the wheel's labels sit), with a rim and a hub.
  void wheelPicture(glm::vec2 min, glm::vec2 size, const Painter2D::Style& style);
  // A padlock and a five-pointed star filling the square (min, size) in the style's colour.
  void lockIcon(glm::vec2 min, glm::vec2 size, Painter2D::Style s);
  void starIcon(glm::vec2 min, glm::vec2 size, Painter2D::Style s);
  // A bar of `thickness` from a to b (pixels), with round ends.
  void bar(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color, const Painter2D::Style& base);

  Painter2D& painter_;
};

}  // namespace desktop
