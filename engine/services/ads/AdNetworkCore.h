#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/services/ads/AdNetworkSettings.h"
#include "engine/services/ads/AdTypes.h"
#include "engine/services/ads/AdWorker.h"

namespace engine {

class AdPresenter;
class Log;
class MainThreadQueue;

// What a simulated network needs from the running engine: the main-thread queue, the ad screen, the
// simulated clock (unscaled seconds since start) and the log.
struct AdNetworkHost {
  MainThreadQueue* queue = nullptr;
  AdPresenter* presenter = nullptr;
  std::function<double()> clock;
  Log* log = nullptr;
};

// One load a network was asked for, for tests and logs.
struct AdLoadRecord {
  AdFormat format = AdFormat::Banner;
  // Ad unit id or placement name.
  std::string id;
  // Simulated time of the request.
  double requestedAt = 0.0;
};

// The machinery both simulated networks share: settings, the seeded fill draws, the delivery worker
// and the engine they are attached to. Main thread only (the worker is internal).
class AdNetworkCore {
 public:
  explicit AdNetworkCore(uint64_t salt, AdNetworkSettings settings = {});

  // Replaces the settings and restarts the fill draws from the settings' seed.
  void configure(const AdNetworkSettings& settings);
  const AdNetworkSettings& settings() const { return settings_; }
  void attach(AdNetworkHost host) { host_ = std::move(host); }
  bool attached() const { return host_.queue != nullptr; }
  AdPresenter* presenter() const { return host_.presenter; }
  // Simulated seconds now; 0 before the network is attached.
  double now() const;

  // Decides a load's result now (so the draws follow the order of requests) and delivers it after the
  // latency through the worker thread: done(nullopt) for a fill, done(error) otherwise.
  void load(AdFormat format, const std::string& id, std::function<void(std::optional<AdError>)> done);
  // Runs `callback` on the main thread after `delaySeconds` of simulated time, through the worker.
  void after(double delaySeconds, std::function<void()> callback);
  // Runs `callback` on the main thread at the next frame (show events: never inside the caller's call).
  // Before the network is attached there is no queue: the callback is dropped with a warning.
  void post(std::function<void()> callback);
  // A line in the engine's log (stderr before the network is attached).
  void warn(const std::string& message) const;
  void info(const std::string& message) const;
  // Main thread, once a frame: delivers everything due by now.
  void pump();
  // Holds back everything on its way to the main thread (posted callbacks, and due results at pump), as
  // a network whose callbacks come late would, until releaseDeliveries posts what was held, in order.
  void holdDeliveries() { holding_ = true; }
  void releaseDeliveries();

  const std::vector<AdLoadRecord>& loadHistory() const { return history_; }
  AdWorker& worker() { return worker_; }

 private:
  std::optional<AdError> drawOutcome();

  uint64_t salt_;
  AdNetworkSettings settings_;
  std::mt19937_64 draws_;
  AdNetworkHost host_;
  AdWorker worker_;
  std::vector<AdLoadRecord> history_;
  bool holding_ = false;
  std::vector<std::function<void()>> held_;
};

}  // namespace engine
