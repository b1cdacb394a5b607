#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"

namespace engine {

class Engine;

// The drawings a front end makes from simple shapes (no image files ship with the game).
enum class ShapeKind {
  Plain,     // the rounded rect of the image's colour
  Round,     // a disc
  Tick,      // a disc with a white tick
  Cross,     // a disc with a white cross
  Coin,      // a coin face
  Lock,      // a cover across the rect with a padlock above its middle
  LockBadge, // a small round dark badge with a light rim and a padlock in its middle
  Star,      // a cover across the rect with a star above its middle
  Wheel,     // a prize wheel of eight sectors, sector p centred 45*p degrees clockwise of the top
  Pointer,   // a triangle pointing down
  ModeCard,  // a small scene of a game mode: sky, sun or moon, a yard and a vehicle
  YardScene, // a wide picture of a sunny yard: clouds, a house and hedge, a car on the drive being washed
  Face,      // a round smiling face in the image's colour, hair fixed by the sprite name
  DayCard,   // a day's reward card with a pile of coins that grows with the day
};

// What one sprite name draws.
struct SpriteShape {
  ShapeKind kind = ShapeKind::Plain;
  // ModeCard: a night sky; a truck on big wheels instead of a car.
  bool night = false;
  bool bigWheels = false;
  // ModeCard: the mode is still locked (the card dimmed under a lock badge).
  bool locked = false;
  // Wheel: the sectors' colours, sector p in colours[p % size]; empty: the image's colour, shaded.
  std::vector<glm::vec4> colours{};
  // DayCard: the day, 1..7 (later days clamp to the week's big prize).
  int day = 1;
};

// The sprite names the game uses and the shape each one draws; the front end looks an Image's sprite up
// here. Held by the engine like a system (installSpriteShapes); the game fills it once at start.
class SpriteShapes : public System {
 public:
  // Registers (or replaces) the drawing of `sprite`.
  void add(const std::string& sprite, SpriteShape shape);
  // The drawing of `sprite`; nullptr when it was never registered (drawn as Plain).
  const SpriteShape* find(const std::string& sprite) const;
  void run(FramePhase, Engine&) override {}

 private:
  std::map<std::string, SpriteShape, std::less<>> shapes_;
};

// The engine's table, added on first use.
SpriteShapes& installSpriteShapes(Engine& engine);

}  // namespace engine
