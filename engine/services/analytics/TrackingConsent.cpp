#include "engine/services/analytics/TrackingConsent.h"

#include "engine/base/Guard.h"

namespace engine {

void TrackingConsent::report(TrackingConsentOutcome outcome) {
  // A listener adding another must not disturb this round.
  const auto listeners = listeners_;
  for (const auto& l : listeners) runGuarded("tracking-consent listener", "tracking consent", [&] { l(outcome); });
}

}  // namespace engine
