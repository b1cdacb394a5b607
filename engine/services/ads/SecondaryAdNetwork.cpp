/*
 * Keeps a set of named placements filled and shows them on request. initialize waits out the
 * latency and then loads each placement; a failed load schedules a retry with a growing delay, and
 * the end of a showing starts the next load. The public methods work on one shared State, while
 * delayed callbacks hold it weakly and stop once the network is gone. A showing needs both a
 * finished initialisation and a ready placement.
 */
#include "engine/services/ads/SecondaryAdNetwork.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/services/ads/AdPresenter.h"
#include "engine/services/ads/RetryBackoff.h"

namespace engine {

namespace {
constexpr uint64_t kSecondarySalt = 0x5345434f4e444152ull;
}  // namespace

// Held by shared_ptr so that callbacks waiting in the core or the presenter can tell through a
// weak reference whether the network still exists.
struct SecondaryAdNetwork::State {
  // At most one of the two flags is set. Both are false before the first load, while a retry is
  // waiting and during a showing.
  struct Placement {
    bool loading = false;
    bool ready = false;
    // Counted per placement, so one that keeps failing does not slow the retries of the others.
    RetryBackoff backoff;
  };

  explicit State(AdNetworkSettings settings) : core(kSecondarySalt, settings) {}

  AdNetworkCore core;
  bool initializing = false;
  bool initialized = false;
  std::string appId;
  bool testMode = false;
  std::vector<std::string> placementOrder;
  std::map<std::string, Placement> placements;
  bool bannerVisible = false;
  std::string bannerPlacement;
  AdPosition bannerPosition = AdPosition::Top;

  // Static and given a weak State so that it can also serve as its own retry callback without
  // keeping the network alive.
  static void loadPlacement(const std::weak_ptr<State>& weak, const std::string& name) {
    auto s = weak.lock();
    if (!s) return;
    Placement& p = s->placements[name];
    // Keeps a retry and a reload after a showing from running two loads for one placement.
    if (p.loading || p.ready) return;
    p.loading = true;
    s->core.load(AdFormat::Placement, name, [weak, name](std::optional<AdError> error) {
      auto s = weak.lock();
      if (!s) return;
      Placement& p = s->placements[name];
      p.loading = false;
      if (!error) {
        p.ready = true;
        p.backoff.reset();
        return;
      }
      // The network keeps its placements filled by itself, but never in a tight loop.
      const double delay = p.backoff.next();
      // With the default backoff the waits are 15, 30, 60, 120, 240 and then 300 s, until a fill
      // resets them. The cast drops a fraction from the log text only.
      s->core.info("secondary ad network: placement " + name + " failed to load (" + error->message +
                   "); retrying in " + std::to_string(static_cast<int>(delay)) + " s");
      s->core.after(delay, [weak, name] { loadPlacement(weak, name); });
    });
  }
};

SecondaryAdNetwork::SecondaryAdNetwork(AdNetworkSettings settings) : state_(std::make_shared<State>(settings)) {}

SecondaryAdNetwork::~SecondaryAdNetwork() = default;

void SecondaryAdNetwork::configure(const AdNetworkSettings& settings) { state_->core.configure(settings); }
const AdNetworkSettings& SecondaryAdNetwork::settings() const { return state_->core.settings(); }
void SecondaryAdNetwork::attach(AdNetworkHost host) { state_->core.attach(std::move(host)); }
void SecondaryAdNetwork::pump() { state_->core.pump(); }
AdNetworkCore& SecondaryAdNetwork::core() { return state_->core; }
const std::vector<AdLoadRecord>& SecondaryAdNetwork::loadHistory() const { return state_->core.loadHistory(); }

void SecondaryAdNetwork::initialize(std::string appId, bool testMode, std::vector<std::string> placements) {
  State& s = *state_;
  if (s.initializing || s.initialized) {
    s.core.warn("secondary ad network: initialize called again; ignored");
    return;
  }
  s.initializing = true;
  s.appId = std::move(appId);
  s.testMode = testMode;
  // The default placement goes first and is loaded even when the caller lists none. Empty names
  // and repeats are skipped: a list of x, an empty name and x again adds x once.
  s.placementOrder = {kDefaultPlacement};
  for (auto& p : placements) {
    if (!p.empty() && std::find(s.placementOrder.begin(), s.placementOrder.end(), p) == s.placementOrder.end()) {
      s.placementOrder.push_back(std::move(p));
    }
  }
  std::weak_ptr<State> weak = state_;
  s.core.after(s.core.settings().latencySeconds, [weak] {
    auto s = weak.lock();
    if (!s) return;
    // Lowered before the offline test, so after a failed start initialize can be called again.
    s->initializing = false;
    // Read once the latency has passed, so the settings at that moment decide, not those at the
    // call.
    if (s->core.settings().offline) {
      s->core.warn("secondary ad network: initialisation failed: no connection");
      return;
    }
    s->initialized = true;
    for (const auto& name : s->placementOrder) State::loadPlacement(weak, name);
  });
}

bool SecondaryAdNetwork::isInitialized() const { return state_->initialized; }

bool SecondaryAdNetwork::isReady(const std::string& placement) const {
  // An unknown name counts as not ready, and find adds no entry for it.
  auto it = state_->placements.find(placement);
  return state_->initialized && it != state_->placements.end() && it->second.ready;
}

// Without a result handler the ad is presented as an interstitial, and a refusal is only logged.
void SecondaryAdNetwork::show() { show(kDefaultPlacement, nullptr); }

void SecondaryAdNetwork::show(const std::string& placement, std::function<void(ShowResult)> onResult) {
  State& s = *state_;
  // Captures by reference because it runs only before show returns; the posted callback takes its
  // own copy of onResult.
  auto fail = [&](const std::string& why) {
    s.core.warn("secondary ad network: placement " + placement + " cannot be shown: " + why);
    if (onResult) s.core.post([onResult] { onResult(ShowResult::Failed); });
  };
  if (!s.initialized) return fail("the network is not initialised");
  if (!isReady(placement)) return fail("nothing is loaded");
  AdPresenter* screen = s.core.presenter();
  if (!screen) return fail("no ad screen");
  if (screen->showing()) return fail("another ad is on screen");

  AdPresentation ad;
  ad.network = "secondary";
  // The presence of a handler, not the placement name, decides whether the ad is presented as
  // rewarded.
  ad.kind = onResult ? "rewarded" : "interstitial";
  ad.title = std::string(s.testMode ? "Test ad" : "Advertisement") + (onResult ? ": rewarded video" : "");
  ad.lengthSeconds = s.core.settings().videoLengthSeconds;
  if (s.core.settings().skip) ad.closeAfterSeconds = ad.lengthSeconds * 0.5;

  std::weak_ptr<State> weak = state_;
  const bool presented = screen->present(ad, [weak, placement, onResult](bool watched) {
    auto s = weak.lock();
    if (!s) return;
    const ShowResult result = watched ? ShowResult::Finished : ShowResult::Skipped;
    if (onResult) s->core.post([onResult, result] { onResult(result); });
    // Reloads whether the video was watched or skipped, since either way the loaded ad was used
    // up.
    State::loadPlacement(weak, placement);
  });
  if (!presented) return fail("another ad is on screen");
  // Reached only when the presenter took the ad; a refusal leaves the placement ready for another
  // try.
  s.placements[placement].ready = false;
}

// Only records what to display: no load is requested and the placement's readiness is not
// consulted. A second call replaces the first banner's placement.
void SecondaryAdNetwork::showBanner(const std::string& placement) {
  State& s = *state_;
  if (!s.initialized) {
    s.core.warn("secondary ad network: banner " + placement + " asked for before initialisation");
    return;
  }
  s.bannerVisible = true;
  s.bannerPlacement = placement;
}

void SecondaryAdNetwork::setBannerPosition(AdPosition position) { state_->bannerPosition = position; }

void SecondaryAdNetwork::hideBanner(bool destroy) {
  state_->bannerVisible = false;
  // A plain hide keeps the placement name; destroy also forgets it. The position is kept in both
  // cases.
  if (destroy) state_->bannerPlacement.clear();
}

bool SecondaryAdNetwork::bannerVisible() const { return state_->bannerVisible; }
const std::string& SecondaryAdNetwork::bannerPlacement() const { return state_->bannerPlacement; }
AdPosition SecondaryAdNetwork::bannerPosition() const { return state_->bannerPosition; }
const std::string& SecondaryAdNetwork::appId() const { return state_->appId; }
bool SecondaryAdNetwork::testMode() const { return state_->testMode; }

}  // namespace engine
