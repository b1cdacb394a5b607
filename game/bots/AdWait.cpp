/*
 * Checks for the ad panel first, then asks the ad manager, if one lives.
 */
#include "game/bots/AdWait.h"

#include "engine/core/Engine.h"
#include "engine/setup/AdScreen.h"
#include "game/ads/AdsManager.h"

bool waitingForAd(engine::Engine& engine) {
  if (engine.find(engine::AdScreen::kPanelName)) return true;
  AdsManager* ads = AdsManager::Instance.get();
  return ads && ads->adCoversGame();
}
