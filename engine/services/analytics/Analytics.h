#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/WallClock.h"
#include "engine/services/analytics/AnalyticsEvent.h"
#include "engine/services/analytics/AnalyticsSink.h"

namespace engine {

class Log;

// The analytics services: progression events (a status and a progression name) and custom events (a
// name and named parameters), stamped with simulated and wall-clock time and handed to every sink.
// The progression service starts with initializeProgression(); events sent before are held and
// delivered then. Main thread only.
class Analytics {
 public:
  // At most this many progression events are held before initialisation; older ones are dropped.
  static constexpr std::size_t kMaxHeld = 1000;

  // Where the time stamps come from (attachAnalytics sets the engine's); without them both read 0.
  void setClocks(std::function<double()> simulatedSeconds, std::function<WallTime()> wallClock);
  void setLog(Log* log) { log_ = log; }

  // Adds a sink and returns it.
  template <class S, class... Args>
  S& addSink(Args&&... args) {
    auto sink = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *sink;
    sinks_.push_back(std::move(sink));
    return ref;
  }
  std::size_t sinkCount() const { return sinks_.size(); }

  // Starts the progression service and delivers the events held so far. A second call changes nothing
  // (logged).
  void initializeProgression();
  bool progressionInitialized() const { return initialized_; }
  // How many times initializeProgression was called, the ignored ones included.
  int initializeCalls() const { return initializeCalls_; }

  void progressionEvent(ProgressionStatus status, std::string name);
  void customEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});

 private:
  AnalyticsEvent stamped(AnalyticsEvent event) const;
  void deliver(const AnalyticsEvent& event);

  std::function<double()> simulatedSeconds_;
  std::function<WallTime()> wallClock_;
  Log* log_ = nullptr;
  std::vector<std::unique_ptr<AnalyticsSink>> sinks_;
  std::vector<AnalyticsEvent> held_;
  bool initialized_ = false;
  int initializeCalls_ = 0;
};

}  // namespace engine
