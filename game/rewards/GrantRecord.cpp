/*
 * Appends one "grant" event with type and amount to the transcript.
 */
#include "game/rewards/GrantRecord.h"

#include "engine/core/Engine.h"

void recordGrant(engine::Engine& engine, const std::string& type, int amount) {
  engine.transcript().record("grant", {{"type", type}, {"amount", amount}});
}
