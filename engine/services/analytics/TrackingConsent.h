#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// Outcomes of the platform's tracking-consent prompt (iOS).
enum class TrackingConsentOutcome { NotDetermined, Restricted, Denied, Authorized };

// The tracking-consent prompt of iOS. Elsewhere the prompt never runs and no outcome is ever reported;
// the platform layer (or a test) reports the outcome with report().
class TrackingConsent {
 public:
  using Listener = std::function<void(TrackingConsentOutcome)>;

  // Adds a listener for the outcome.
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // The prompt's outcome: every listener runs once with it, in the order added.
  void report(TrackingConsentOutcome outcome);
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
