/*
 * Turns ad requests into callbacks that arrive later on the main thread. load and after schedule
 * work on the worker at a simulated time, and pump moves what is due to the host's queue each
 * frame. post bypasses the worker and queues directly. While deliveries are held, due work stays
 * in the worker and posted callbacks collect in held_.
 */
#include "engine/services/ads/AdNetworkCore.h"

#include <cstdio>

#include "engine/base/MainThreadQueue.h"
#include "engine/log/Log.h"

namespace engine {

// Mixing in the salt gives networks with the same seed but different salts differently seeded
// draws.
AdNetworkCore::AdNetworkCore(uint64_t salt, AdNetworkSettings settings)
    : salt_(salt), settings_(settings), draws_(settings.seed ^ salt) {}

void AdNetworkCore::configure(const AdNetworkSettings& settings) {
  settings_ = settings;
  draws_.seed(settings.seed ^ salt_);
}

double AdNetworkCore::now() const { return host_.clock ? host_.clock() : 0.0; }

std::optional<AdError> AdNetworkCore::drawOutcome() {
  if (settings_.offline) return AdError{2, "network error: no connection"};
  if (settings_.failAll) return AdError{3, "no fill"};
  // 53 random bits as a double in [0, 1): the same on every standard library, unlike the distributions.
  const double u = static_cast<double>(draws_() >> 11) * 0x1.0p-53;
  if (u < settings_.fillRate) return std::nullopt;
  return AdError{3, "no fill"};
}

void AdNetworkCore::load(AdFormat format, const std::string& id,
                         std::function<void(std::optional<AdError>)> done) {
  history_.push_back(AdLoadRecord{format, id, now()});
  std::optional<AdError> outcome = drawOutcome();
  worker_.schedule(now() + settings_.latencySeconds,
                   [done = std::move(done), outcome = std::move(outcome)] { done(outcome); });
}

void AdNetworkCore::after(double delaySeconds, std::function<void()> callback) {
  worker_.schedule(now() + delaySeconds, std::move(callback));
}

void AdNetworkCore::post(std::function<void()> callback) {
  if (!host_.queue) {
    warn("ad network: not attached to an engine; a callback was dropped");
    return;
  }
  if (holding_) {
    held_.push_back(std::move(callback));
    return;
  }
  host_.queue->post(std::move(callback), "ad network");
}

void AdNetworkCore::warn(const std::string& message) const {
  if (host_.log) {
    host_.log->warn(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

void AdNetworkCore::info(const std::string& message) const {
  if (host_.log) host_.log->info(message);
}

void AdNetworkCore::pump() {
  if (host_.queue && !holding_) worker_.release(now(), *host_.queue);
}

void AdNetworkCore::releaseDeliveries() {
  // Cleared first, or post would put each callback straight back into held_.
  holding_ = false;
  std::vector<std::function<void()>> held = std::move(held_);
  held_.clear();
  for (auto& callback : held) post(std::move(callback));
}

}  // namespace engine
