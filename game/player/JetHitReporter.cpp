/*
 * Forwards particle hits from "MAT" sources as hits on the whole vehicle.
 */
#include "game/player/JetHitReporter.h"

#include "game/player/SprayView.h"

void JetHitReporter::OnParticleCollision(engine::GameObject& source) {
  if (source.tag() != "MAT" || !view || !vehicle) return;
  view->noteHit(*vehicle);
}
