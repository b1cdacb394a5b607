/*
 * Reports level progress to the analytics service through one object that survives scene loads.
 * Awake settles which copy stays, and Start opens the progression service, directly or through the
 * consent listener. Stats_Event_Call then translates the game's event types into the service's
 * statuses.
 */
#include "game/ads/StatsScript.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/PlatformInfo.h"
#include "engine/services/Services.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/analytics/AnalyticsEvent.h"
#include "engine/services/analytics/TrackingConsent.h"

engine::Ref<StatsScript> StatsScript::instance;

StatsScript::StatsScript() {}

void StatsScript::Awake() {
  if (instance && instance.get() != this) {
    // A second reporter would start the progression service again and pile up across scene loads.
    log().info("StatsScript: a reporter already lives; this copy removes itself");
    // Returning here leaves the instance pointing at the first reporter and keeps this copy from
    // being marked to survive loads.
    engine::destroy(gameObject());
    return;
  }
  instance = this;
  engine::dontDestroyOnLoad(gameObject());
}

void StatsScript::Start() {
  const auto& platform = services().platform;
  // A missing platform service counts as not iOS, so progression starts at once.
  if (platform && platform->platform() == engine::RuntimePlatform::IPhonePlayer) {
    // iOS starts the service once the tracking-consent prompt has an outcome, whichever it is.
    if (auto& consent = services().trackingConsent) {
      // The listener tests this Ref when called, so an outcome that arrives after the reporter is
      // destroyed does nothing.
      engine::Ref<StatsScript> self(this);
      consent->addListener([self](engine::TrackingConsentOutcome outcome) {
        if (self) self->OnTrackingConsentOutcome(outcome);
      });
    }
    return;
  }
  initializeProgression();
}

void StatsScript::OnTrackingConsentOutcome(engine::TrackingConsentOutcome /*outcome*/) { initializeProgression(); }

void StatsScript::initializeProgression() {
  auto& analytics = services().analytics;
  if (!analytics) {
    log().error("StatsScript: no analytics service");
    return;
  }
  // A repeated consent outcome starts nothing once the service reports itself initialised.
  if (!analytics->progressionInitialized()) analytics->initializeProgression();
}

void StatsScript::Stats_Event_Call(Stats_EventType type, std::string eventInfo) {
  // Left unset because each case either assigns it or returns before the send.
  engine::ProgressionStatus status;
  switch (type) {
    case Stats_EventType::Start: status = engine::ProgressionStatus::Start; break;
    case Stats_EventType::Complete: status = engine::ProgressionStatus::Complete; break;
    case Stats_EventType::Fail: status = engine::ProgressionStatus::Fail; break;
    default:
      log().error("StatsScript: unknown event type " + std::to_string(static_cast<int>(type)) + "; nothing sent");
      return;
  }
  // Without an analytics service the event is dropped silently.
  if (auto& analytics = services().analytics) analytics->progressionEvent(status, std::move(eventInfo));
}

// The two numbers are joined without a separator: mode 2, level 5 gives "Mode : Level 25".
std::string StatsScript::progressionName(int mode, int levelIndex) {
  return "Mode : Level " + std::to_string(mode) + std::to_string(levelIndex);
}
