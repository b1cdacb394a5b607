#pragma once

namespace engine {

struct AnalyticsEvent;

// Where analytics events go. Main thread only.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void write(const AnalyticsEvent& event) = 0;
};

}  // namespace engine
