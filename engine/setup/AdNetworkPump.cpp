/*
 * Pumps whichever ad networks the engine has, the primary before the secondary, in the Render
 * phase only, and skips one that is not set.
 */
#include "engine/setup/AdNetworkPump.h"

#include "engine/core/Engine.h"
#include "engine/services/ads/PrimaryAdNetwork.h"
#include "engine/services/ads/SecondaryAdNetwork.h"

namespace engine {

void AdNetworkPump::run(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Render) return;
  if (engine.services().primaryAds) engine.services().primaryAds->pump();
  if (engine.services().secondaryAds) engine.services().secondaryAds->pump();
}

}  // namespace engine
