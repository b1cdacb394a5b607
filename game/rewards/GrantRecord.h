#pragma once

#include <string>

namespace engine {
class Engine;
}

// Writes {"event":"grant","type":type,"amount":amount} to the run's transcript: one line per reward
// actually handed out (coins, a spin, a level, a skin...).
void recordGrant(engine::Engine& engine, const std::string& type, int amount);
