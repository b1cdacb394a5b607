#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "game/content/GameContent.h"

namespace engine {
class Engine;
}

// Sets up the run's ad and analytics services, once a run and before any scene: both networks
// configured from the content and the --ads mode (fill | fail | slow | offline | skip; "offline" also
// cuts the simulated reachability), seeded with `seed`, attached to the engine; analytics stamped with
// the engine's clocks and written to <dataDir>/events.jsonl (memory only when dataDir is empty). An
// unknown mode is a logged error and behaves as "fill".
void setUpRunServices(engine::Engine& engine, const GameContent& content, const std::string& adsMode,
                      const std::filesystem::path& dataDir, uint64_t seed = 1);

// Creates the ad manager ("AdsManager") and the analytics reporter ("StatsScript") in `scene`, filled
// from the content's ads and links. Once the run's manager and reporter live this does nothing, so every
// scene may call it.
void buildAdsAndStats(engine::Scene& scene, const GameContent& content);
