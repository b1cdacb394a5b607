/*
 * Passes a water hit to the spray view with the vehicle's root object, ignoring other tags and
 * unset references.
 */
#include "game/scenes/JetHitReporter.h"

#include "game/scenes/SprayView.h"

void JetHitReporter::OnParticleCollision(engine::GameObject& source) {
  if (source.tag() != "MAT" || !view || !vehicle) return;
  view->noteHit(*vehicle);
}
