#pragma once

namespace engine {

class Engine;

// Stamps the engine's analytics events with its simulated time and wall clock, and logs to its log.
void attachAnalytics(Engine& engine);

}  // namespace engine
