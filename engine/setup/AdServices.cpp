/*
 * Finds or adds the ad screen and the pump, then gives one shared host description to each ad
 * network that exists. A network created after this call is not attached until it is called again.
 */
#include "engine/setup/AdServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/ads/PrimaryAdNetwork.h"
#include "engine/services/ads/SecondaryAdNetwork.h"
#include "engine/setup/AdNetworkPump.h"
#include "engine/setup/AdScreen.h"

namespace engine {

AdScreen& installAdServices(Engine& engine) {
  AdScreen* screen = engine.system<AdScreen>();
  if (!screen) screen = &engine.addSystem(std::make_unique<AdScreen>(engine));
  if (!engine.system<AdNetworkPump>()) engine.addSystem(std::make_unique<AdNetworkPump>());
  AdNetworkHost host;
  host.queue = &engine.mainThread();
  host.presenter = screen;
  // Unscaled time keeps ad delays running while the game is slowed or paused by its time scale.
  host.clock = [&engine] { return engine.time().unscaledTime(); };
  host.log = &engine.log();
  if (engine.services().primaryAds) engine.services().primaryAds->attach(host);
  if (engine.services().secondaryAds) engine.services().secondaryAds->attach(host);
  return *screen;
}

}  // namespace engine
