#pragma once

#include "game/content/GameContent.h"

namespace engine {
class Engine;
}

// Tells the front end which drawing each sprite name of SpriteNames is, for this content's modes and
// avatars. Called once when the run's scenes are registered.
void registerSpriteShapes(engine::Engine& engine, const GameContent& content);
