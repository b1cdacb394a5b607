#pragma once

#include <optional>

#include "game/content/GameContent.h"
#include "game/scenes/RunSingletons.h"

namespace engine {
class Engine;
}

// What a run of the game asks for: its settings, and the level it plays (none: it boots like the game).
struct GameRunStart {
  GameRunSettings settings;
  std::optional<int> level;
};

// Starts a run: sets up its services and scenes (registerGameScenes) and opens the first scene. A run
// for one level goes straight to the yard as if the level had been chosen in the menu: it stores
// "SelectedLevel" and sends the progression start the level selection sends. False (logged) when the
// first scene cannot be opened.
bool startGameRun(engine::Engine& engine, const GameContent& content, const GameRunStart& start);
