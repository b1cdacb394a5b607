/*
 * Turns each progression or custom call into one AnalyticsEvent, stamps it with both clocks and
 * writes it to the sinks in the order they were added. Custom events go out at once, while
 * progression events wait in held_ until initializeProgression() runs, so a custom event can reach
 * a sink before an older progression event.
 */
#include "engine/services/analytics/Analytics.h"

#include "engine/log/Log.h"

namespace engine {

void Analytics::setClocks(std::function<double()> simulatedSeconds, std::function<WallTime()> wallClock) {
  simulatedSeconds_ = std::move(simulatedSeconds);
  wallClock_ = std::move(wallClock);
}

AnalyticsEvent Analytics::stamped(AnalyticsEvent event) const {
  event.simulatedTime = simulatedSeconds_ ? simulatedSeconds_() : 0.0;
  event.wallTime = wallClock_ ? wallClock_() : WallTime{};
  return event;
}

void Analytics::deliver(const AnalyticsEvent& event) {
  for (auto& sink : sinks_) sink->write(event);
}

void Analytics::initializeProgression() {
  ++initializeCalls_;
  if (initialized_) {
    if (log_) log_->warn("analytics: the progression service is already initialised; ignored");
    return;
  }
  initialized_ = true;
  if (log_) log_->info("analytics: progression service initialised");
  // initialized_ is already true here, so a progression event sent from inside a sink goes
  // straight out and never into the list being walked.
  std::vector<AnalyticsEvent> held = std::move(held_);
  held_.clear();
  for (const auto& e : held) deliver(e);
}

void Analytics::progressionEvent(ProgressionStatus status, std::string name) {
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Progression;
  event.status = status;
  event.name = std::move(name);
  // Stamped before it may be held, so a late delivery still carries the time of sending.
  event = stamped(std::move(event));
  if (initialized_) return deliver(event);
  if (held_.size() >= kMaxHeld) {
    if (log_) log_->warn("analytics: progression service never initialised; dropping " + held_.front().name);
    held_.erase(held_.begin());
  }
  held_.push_back(std::move(event));
}

void Analytics::customEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Custom;
  event.name = std::move(name);
  event.parameters = std::move(parameters);
  deliver(stamped(std::move(event)));
}

}  // namespace engine
