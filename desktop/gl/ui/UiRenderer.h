#pragma once

#include <string>

#include <glm/glm.hpp>

#include "desktop/gl/ui/Painter2D.h"
#include "desktop/gl/ui/SpritePainter.h"
#include "desktop/gl/ui/TextCache.h"

namespace engine {
class Engine;
class Input;
class SpriteShapes;
class Text;
struct UiElement;
}  // namespace engine

namespace desktop {

// Draws the engine's UI tree over the 3D view: every canvas's images (tints of buttons, fills, named
// pictures), texts, the caret of the focused input field, and the off-screen markers. Reads engine
// data only, apart from telling each canvas the window's size.
class UiRenderer {
 public:
  UiRenderer();

  bool init(std::string& error);
  void draw(engine::Engine& engine, glm::ivec2 screen, double seconds);

 private:
  void drawElement(const engine::UiElement& element, double seconds);
  void drawIndicators(engine::Engine& engine, glm::ivec2 screen, double seconds);
  // The text's pixel size in a box of `box` window pixels, under the player's text scale.
  int textPixels(const engine::Text& text, float canvasScale, glm::vec2 box);

  Painter2D painter_;
  SpritePainter sprites_;
  TextCache text_;
  // The frame's input, for the held look of fire buttons pressed by key.
  const engine::Input* input_ = nullptr;
  // The frame's table of what each sprite name draws (none: every image draws plain).
  const engine::SpriteShapes* shapes_ = nullptr;
  // The player's settings for this frame: every text's size factor, stronger panels, no bobbing.
  float textScale_ = 1.0f;
  bool highContrast_ = false;
  bool reduceMotion_ = false;
};

}  // namespace desktop
