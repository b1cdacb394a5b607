#pragma once

#include <string>
#include <vector>

#include "engine/services/analytics/AnalyticsEvent.h"
#include "engine/services/analytics/AnalyticsSink.h"

namespace engine {

// Keeps every event in memory, for tests.
class MemoryAnalyticsSink : public AnalyticsSink {
 public:
  void write(const AnalyticsEvent& event) override { events_.push_back(event); }

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  // Events of one kind, oldest first.
  std::vector<AnalyticsEvent> progression() const;
  std::vector<AnalyticsEvent> custom() const;
  void clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
