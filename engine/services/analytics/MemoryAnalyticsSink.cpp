/*
 * Picks the recorded events of one kind for the two query methods. Each call copies its matches,
 * so a result stays as it was when write() or clear() runs later.
 */
#include "engine/services/analytics/MemoryAnalyticsSink.h"

namespace engine {

namespace {
std::vector<AnalyticsEvent> ofKind(const std::vector<AnalyticsEvent>& events, AnalyticsEvent::Kind kind) {
  std::vector<AnalyticsEvent> out;
  for (const auto& e : events) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}
}  // namespace

std::vector<AnalyticsEvent> MemoryAnalyticsSink::progression() const {
  return ofKind(events_, AnalyticsEvent::Kind::Progression);
}

std::vector<AnalyticsEvent> MemoryAnalyticsSink::custom() const { return ofKind(events_, AnalyticsEvent::Kind::Custom); }

}  // namespace engine
