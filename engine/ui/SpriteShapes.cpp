/*
 * Keeps a lookup table of shapes by sprite name as an engine system, installed at most once per
 * engine.
 */
#include "engine/ui/SpriteShapes.h"

#include <memory>

#include "engine/core/Engine.h"

namespace engine {

// Adding a name again replaces its shape.
void SpriteShapes::add(const std::string& sprite, SpriteShape shape) { shapes_[sprite] = shape; }

const SpriteShape* SpriteShapes::find(const std::string& sprite) const {
  auto it = shapes_.find(sprite);
  // Points into the table, not to a copy.
  return it == shapes_.end() ? nullptr : &it->second;
}

SpriteShapes& installSpriteShapes(Engine& engine) {
  if (SpriteShapes* shapes = engine.system<SpriteShapes>()) return *shapes;
  return engine.addSystem(std::make_unique<SpriteShapes>());
}

}  // namespace engine
