#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "game/content/GameContent.h"

// How this run of the game is set up, beyond the content: what the simulated ad networks do and where
// the run's files go.
struct GameRunSettings {
  // fill | fail | slow | offline | skip.
  std::string adsMode = "fill";
  // Saves, logs and analytics events; empty keeps analytics in memory.
  std::filesystem::path dataDir;
  // Seed of the simulated ad networks.
  uint64_t seed = 1;
};

// Creates the run-long singletons (wallet, sound manager, ad manager, analytics reporter) in a scene. A
// copy made when one already lives destroys itself, so every scene may call this first. The run's
// services are set up before any scene (registerGameScenes, or setUpRunServices in a test).
void buildRunSingletons(engine::Scene& scene, const GameContent& content);
