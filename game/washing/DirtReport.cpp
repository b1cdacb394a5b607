/*
 * Samples a part's washing state into the transcript when water touches it, at most once per
 * kInterval; without contact nothing is written.
 */
#include "game/washing/DirtReport.h"

#include "engine/core/Engine.h"
#include "engine/dirt/DirtMask.h"
#include "engine/log/Transcript.h"
#include "engine/time/Time.h"
#include "game/washing/SubObjectController.h"

void DirtReport::OnParticleCollision(engine::GameObject& other) {
  if (other.tag() != "MAT") return;
  const double now = time().time();
  // The first contact reports whatever the clock says; after a report at 12.4 s the next comes
  // with the first contact from 13.4 s on.
  if (reported_ && now < nextReport_) return;
  const auto* part = gameObject().getComponent<SubObjectController>();
  const auto* mask = gameObject().getComponent<engine::DirtMask>();
  // Leaving here uses up no interval, so the next contact tries again.
  if (!part || !mask) return;
  reported_ = true;
  const engine::DirtFront& front = mask->front();
  nextReport_ = now + kInterval;
  engine().transcript().record("dirt", {{"level", level},
                                        {"part", gameObject().name()},
                                        {"vehicle", vehicle},
                                        {"progress", part->progress},
                                        {"cleared", mask->cleared()},
                                        {"shown", front.shown()},
                                        {"struck", front.struck()},
                                        {"struckShown", front.struckShown()}});
}
