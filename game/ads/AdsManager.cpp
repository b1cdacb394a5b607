/*
 * Runs the game's banner, interstitial and rewarded ads over a primary and a secondary network,
 * and also handles the exit menu, outside links and analytics events. The first manager to wake
 * survives scene loads, and its start requests one ad of each kind. Network results come back
 * through handlers that are skipped once the manager is gone; failed banner and rewarded loads are
 * retried with growing patience, guarded by generation counters that cancel outdated retries.
 * Showing a rewarded video only starts it: the outcome arrives later through two static events.
 * Without a connection, ad requests and analytics events are dropped.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <functional>
#include <cctype>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/AppQuit.h"
#include "engine/services/PlatformInfo.h"
#include "engine/services/Reachability.h"
#include "engine/services/ScreenSleep.h"
#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/ads/AdPresenter.h"
#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/InterstitialAd.h"
#include "engine/services/ads/PrimaryAdNetwork.h"
#include "engine/services/ads/RewardedAd.h"
#include "engine/services/ads/SecondaryAdNetwork.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

// Set by the first manager to wake. As a reference it reads as empty once that manager is
// destroyed, so a later one can take its place.
engine::Ref<AdsManager> AdsManager::Instance;
// Both events are static, so listeners can subscribe before a manager exists and needn't follow
// one that is replaced.
engine::Event<> AdsManager::rewardedCompleted;
engine::Event<> AdsManager::rewardedNotCompleted;

namespace {

std::string describe(const engine::AdError& error) {
  return "code " + std::to_string(error.code) + ": " + error.message;
}

}  // namespace

// Registers methods under text names so they can be started by name. The text is the lookup key:
// changing it breaks whoever uses the old one, even though the code still compiles.
AdsManager::AdsManager() {
  defineOperation("Initialize_Ad_Calling", &AdsManager::Initialize_Ad_Calling);
  defineOperation("RequestBanner", &AdsManager::RequestBanner);
  defineOperation("ShowBanner", &AdsManager::ShowBanner);
  defineOperation("HideBanner", &AdsManager::HideBanner);
  defineRoutine("ShowBannerWhenInitialized", &AdsManager::ShowBannerWhenInitialized);
  defineOperation("RequestInterstitial", &AdsManager::RequestInterstitial);
  defineOperation("ShowInterstitialAd", &AdsManager::ShowInterstitialAd);
  defineOperation("CreateAndLoadRewardedAd", &AdsManager::CreateAndLoadRewardedAd);
  // The registered form is a wrapper that drops the bool result of the real method.
  defineOperation("ShowRewardedVideoAd", &AdsManager::ShowRewardedVideoAdOperation);
  defineOperation("OnHideGame", &AdsManager::OnHideGame);
  defineOperation("ShowExitMenu", &AdsManager::ShowExitMenu);
  defineOperation("YesExitGame", &AdsManager::YesExitGame);
  defineOperation("NoExitGame", &AdsManager::NoExitGame);
  defineOperation("ShowRateUsDialoug", &AdsManager::ShowRateUsDialoug);
  defineOperation("OpenMoreAppsLink", &AdsManager::OpenMoreAppsLink);
  defineOperation("OpenFbPage", &AdsManager::OpenFbPage);
  defineOperation("OpenGPlusPage", &AdsManager::OpenGPlusPage);
  // The method has two overloads; the cast picks the one taking a single string.
  defineOperation("RecordEventLogs", static_cast<void (AdsManager::*)(std::string)>(&AdsManager::RecordEventLogs));
}

engine::PrimaryAdNetwork* AdsManager::primary() const { return services().primaryAds.get(); }
engine::SecondaryAdNetwork* AdsManager::secondary() const { return services().secondaryAds.get(); }

// A missing reachability service counts as offline, which turns off every ad request here.
bool AdsManager::online() const {
  const auto& r = services().reachability;
  return r && r->reachability() != engine::NetworkReachability::NotReachable;
}

// The primary network's presenter is asked only when the secondary has none to offer.
bool AdsManager::adOnScreen() const {
  const engine::AdPresenter* screen = nullptr;
  if (auto* net = secondary()) screen = net->core().presenter();
  if (!screen) {
    if (auto* net = primary()) screen = net->core().presenter();
  }
  return screen && screen->showing();
}

// Any platform other than iPhone, or no platform service at all, gets the Android ids.
bool AdsManager::useIosIds() const {
  const auto& p = services().platform;
  return p && p->platform() == engine::RuntimePlatform::IPhonePlayer;
}

void AdsManager::recordAd(const char* kind, const char* result) {
  engine().transcript().record("ad", {{"kind", kind}, {"result", result}});
}

void AdsManager::Awake() {
  // Whichever copy this is, the screen must not dim while ads and the game run.
  if (services().screenSleep) services().screenSleep->setSleepTimeout(engine::ScreenSleep::kNeverSleep);
  // A second copy, such as one in a scene loaded again, removes its whole object and leaves
  // Instance pointing at the first.
  if (Instance && Instance.get() != this) {
    log().info("AdsManager: a manager already lives; this copy removes itself");
    engine::destroy(gameObject());
    return;
  }
  Instance = this;
  // Keeps the loaded ads, the interstitial wait and pending retries alive across scene changes.
  engine::dontDestroyOnLoad(gameObject());
}

void AdsManager::Start() { Initialize_Ad_Calling(); }

void AdsManager::Update() {
  // Counts down the wait between interstitials. It may end slightly below zero, for example 0.01
  // minus 0.016 gives -0.006, which is fine because the check is for greater than zero.
  if (count > 0.0f) count -= time().deltaTime();
}

// The flag is set before the connection check, so a start made offline is not repeated by a later
// call.
void AdsManager::Initialize_Ad_Calling() {
  if (networksStarted_) return;
  networksStarted_ = true;
  if (!online()) {
    log().info("AdsManager: no internet at start; no ad network this run");
    return;
  }
  secondary_APP_ID = useIosIds() ? Secondary_ID_APP_iOS : Secondary_ID_APP_Android;
  // Nothing waits for this initialization to finish; the ad requests follow at once.
  if (auto* net = primary()) net->initialize([] {});
  RequestBanner();
  RequestInterstitial();
  CreateAndLoadRewardedAd();
  if (auto* net = secondary()) net->initialize(secondary_APP_ID, isTesting, {rewardedPlacementId});
  if (!isBannerShown) startRoutine(ShowBannerWhenInitialized());
  log().info("AdsManager: networks started (secondary app " + secondary_APP_ID +
              (isTesting ? ", test mode)" : ")"));
}

namespace {

// A network callback that reaches the manager's handler while the manager lives, and does nothing after.
template <class... Args>
std::function<void(Args...)> relay(engine::Ref<AdsManager> self, void (AdsManager::*handler)(Args...)) {
  // The lambda holds a reference instead of a raw pointer because a network can answer after the
  // manager has been destroyed.
  return [self, handler](Args... args) {
    if (AdsManager* manager = self.get()) (manager->*handler)(args...);
  };
}

}  // namespace

void AdsManager::RequestBanner() {
  if (!online()) return;
  auto* net = primary();
  if (!net) {
    log().error("AdsManager: no primary ad network");
    return;
  }
  banner_Ad_ID = useIosIds() ? Primary_Banner_iOS : Primary_Banner_Android;
  // The old banner is taken down first, so two are never kept at once.
  if (bannerView) bannerView->destroy();
  bannerView = net->createBanner(banner_Ad_ID, engine::AdSize::Banner, engine::AdPosition::Top);
  engine::Ref<AdsManager> self(this);
  // Handlers are attached before loadAd, so an answer given during that call is not lost.
  bannerView->onAdLoaded = relay(self, &AdsManager::HandleAdLoaded);
  bannerView->onAdFailedToLoad = relay(self, &AdsManager::HandleAdFailedToLoad);
  bannerView->onAdOpening = relay(self, &AdsManager::HandleAdOpened);
  bannerView->onAdClosed = relay(self, &AdsManager::HandleAdClosed);
  // Cancels retries still waiting for the replaced banner. One that started at generation 3 finds
  // 4 when it wakes and ends without loading.
  ++bannerGeneration_;
  bannerView->loadAd(engine::AdRequest{});
  isBannerShown = true;
}

void AdsManager::ShowBanner() { RequestBanner(); }

void AdsManager::HideBanner() {
  if (!bannerView) return;
  isBannerShown = false;
  bannerView->destroy();
  bannerView.reset();
  // A retry still waiting belongs to the banner just hidden.
  ++bannerGeneration_;
  if (auto* net = secondary()) net->hideBanner(false);
}

// Polls twice a second until the secondary network is ready, shows its banner once and ends. It
// gives up at once when offline or without that network.
engine::Routine AdsManager::ShowBannerWhenInitialized() {
  if (!online()) co_return;
  for (;;) {
    auto* net = secondary();
    if (!net) co_return;
    if (net->isInitialized()) {
      net->showBanner(bannerPlacementId);
      net->setBannerPosition(engine::AdPosition::TopCenter);
      co_return;
    }
    co_await engine::WaitForSeconds(0.5);
  }
}

void AdsManager::RequestInterstitial() {
  if (!online()) return;
  auto* net = primary();
  if (!net) return;
  interstitial_Ad_ID = useIosIds() ? Primary_Interstitial_iOS : Primary_Interstitial_Android;
  if (interstitial) interstitial->destroy();
  interstitial = net->createInterstitial(interstitial_Ad_ID);
  engine::Ref<AdsManager> self(this);
  interstitial->onAdLoaded = relay(self, &AdsManager::HandleInterstitialLoaded);
  interstitial->onAdFailedToLoad = relay(self, &AdsManager::HandleInterstitialFailedToLoad);
  interstitial->onAdOpening = relay(self, &AdsManager::HandleInterstitialOpened);
  interstitial->onAdClosed = relay(self, &AdsManager::HandleInterstitialClosed);
  interstitial->loadAd(engine::AdRequest{});
}

void AdsManager::ShowInterstitialAd() {
  // Calls during the wait are ignored completely: no ad, no record and no new wait.
  if (count > 0.0f) return;
  if (online()) {
    auto* net = secondary();
    // The primary network goes first here, with the secondary as fallback; rewarded videos use the
    // opposite order.
    if (interstitial && interstitial->isLoaded()) {
      interstitial->show();
    } else if (net && net->isReady()) {
      net->show();
    } else {
      log().info("AdsManager: no interstitial ready");
      recordAd("interstitial", "unavailable");
    }
    // Runs whether or not an ad was shown, so an interstitial that failed to load also gets its
    // replacement here.
    RequestInterstitial();
  }
  // Offline attempts start the wait too, so coming back online does not release a burst of ads.
  count = frequency;
}

void AdsManager::CreateAndLoadRewardedAd() {
  if (!online()) return;
  auto* net = primary();
  if (!net) return;
  rewarded_Video_Ad_ID = useIosIds() ? Primary_Rewarded_iOS : Primary_Rewarded_Android;
  rewardedAd = net->createRewarded(rewarded_Video_Ad_ID);
  // The ad unit pays one "coins", as the network reports it; the reward button decides the real grant.
  rewardedAd->reward = engine::AdReward{"coins", 1.0};
  // The callback keeps this number by value while the member moves on with each new ad, which is
  // how it can tell that its ad has been replaced.
  const uint64_t generation = ++rewardedGeneration_;
  engine::Ref<AdsManager> self(this);
  rewardedAd->onAdLoaded = relay(self, &AdsManager::HandleRewardedAdLoaded);
  rewardedAd->onAdFailedToLoad = [self, generation](const engine::AdError& e) {
    // Only the newest rewarded ad's failure schedules a retry; an older one has been replaced already.
    if (self && self->rewardedGeneration_ == generation) self->HandleRewardedAdFailedToLoad(e);
  };
  rewardedAd->onAdOpening = relay(self, &AdsManager::HandleRewardedAdOpening);
  rewardedAd->onAdFailedToShow = relay(self, &AdsManager::HandleRewardedAdFailedToShow);
  rewardedAd->onUserEarnedReward = relay(self, &AdsManager::HandleUserEarnedReward);
  rewardedAd->onAdClosed = relay(self, &AdsManager::HandleRewardedAdClosed);
  rewardedAd->loadAd(engine::AdRequest{});
}

// Returns true when a video was handed to a network; its outcome then comes through
// rewardedCompleted or rewardedNotCompleted. On false this call started nothing and raised neither
// event, so the caller must react to the return value itself.
bool AdsManager::ShowRewardedVideoAd() {
  if (!online()) {
    log().info("AdsManager: offline; no rewarded video");
    recordAd("rewarded", "unavailable");
    return false;
  }
  if (rewardedShowing_ || adOnScreen()) {
    // Asking now would only fail at the network; the caller gets to withdraw at once instead.
    log().info("AdsManager: an ad is already on screen; no rewarded video");
    return false;
  }
  auto* net = secondary();
  // Readiness is asked of the placement that is then shown.
  if (net && net->isReady(rewardedPlacementId)) {
    // Both flags are set before the show call because the network may answer from inside it, and a
    // failure is only reported while rewardedShowing_ is true.
    rewardedShowing_ = true;
    rewardedEarned_ = false;
    engine::Ref<AdsManager> self(this);
    net->show(rewardedPlacementId, relay(self, &AdsManager::HandleShowResult));
    return true;
  }
  if (rewardedAd && rewardedAd->isLoaded()) {
    rewardedShowing_ = true;
    rewardedEarned_ = false;
    rewardedAd->show();
    // The ad on screen keeps its callbacks, so its reward still reaches this manager.
    CreateAndLoadRewardedAd();
    return true;
  }
  log().info("AdsManager: no rewarded video ready");
  recordAd("rewarded", "unavailable");
  return false;
}

void AdsManager::ShowRewardedVideoAdOperation() { ShowRewardedVideoAd(); }

// Raises rewardedNotCompleted at most once per video. If a failed show is followed by a close, the
// first clears rewardedShowing_ and the second returns here. An earned reward clears it too, so
// closing afterwards can't report a loss.
void AdsManager::rewardedNotEarned(const char* why) {
  if (!rewardedShowing_) return;
  rewardedShowing_ = false;
  log().info(std::string("AdsManager: rewarded video ") + why + "; no reward");
  rewardedNotCompleted.raise();
}

// Only the secondary network reports through here; it gives one result for the whole video, while
// the primary uses separate reward and close callbacks.
void AdsManager::HandleShowResult(engine::ShowResult result) {
  switch (result) {
    case engine::ShowResult::Failed:
      rewardedNotEarned("failed on the secondary network");
      return;
    case engine::ShowResult::Skipped:
      rewardedNotEarned("skipped");
      return;
    case engine::ShowResult::Finished:
      break;
  }
  rewardedShowing_ = false;
  log().info("AdsManager: secondary rewarded video finished");
  // A video watched to the end earns its reward even if the connection dropped just now; only the
  // analytics event needs the network.
  if (online()) {
    if (auto& analytics = services().analytics) {
      analytics->customEvent("AdManager: Secondary", {{"Rewareded Event ", std::string("Completed")}});
    }
  } else {
    log().info("AdsManager: offline; the event AdManager: Secondary was dropped");
  }
  rewardedCompleted.raise();
}

void AdsManager::OnHideGame(bool isGameShown) {
  if (!online()) return;
  time().setTimeScale(isGameShown ? 1.0f : 0.0f);
}

// Passes the generation both as its value now and by address, so the routine can compare the two
// after its wait. Both pointers lead to members of this manager and must stay valid while the
// routine runs.
void AdsManager::scheduleRetry(engine::RetryBackoff& backoff, uint64_t& generation, void (AdsManager::*retry)()) {
  const double delay = backoff.next();
  log().info("AdsManager: retrying in " + std::to_string(static_cast<int>(delay)) + " s");
  startRoutine(retryAfter(delay, generation, &generation, &backoff, retry));
}

engine::Routine AdsManager::retryAfter(double seconds, uint64_t generation, uint64_t* current,
                                       engine::RetryBackoff* backoff, void (AdsManager::*retry)()) {
  // Real time: a paused game must not hold the ads back, nor a slow one speed the retries up.
  co_await engine::WaitRealtime(seconds);
  // A load asked for while offline does nothing, so a retry falling due then would be the last one:
  // it waits, still backing off, until the device is online again.
  while (*current == generation && !online()) co_await engine::WaitRealtime(backoff->next());
  // Checked again after the waits, since a newer request or a hidden banner may have moved the
  // counter on. For example, a retry made at 5 runs only if the counter is still 5.
  if (*current == generation) (this->*retry)();
}

void AdsManager::HandleAdLoaded() {
  // A successful load puts the delays back to their start, so the next failure is retried soon
  // again.
  bannerRetry_.reset();
  log().info("AdsManager: banner loaded");
}

void AdsManager::HandleAdFailedToLoad(const engine::AdError& error) {
  log().info("AdsManager: banner failed to load (" + describe(error) + ")");
  // The retry calls RequestBanner, which builds a new banner and raises the generation, so each
  // failure leads to a single chain of retries.
  scheduleRetry(bannerRetry_, bannerGeneration_, &AdsManager::RequestBanner);
}

void AdsManager::HandleAdOpened() { log().info("AdsManager: banner opened"); }
void AdsManager::HandleAdClosed() { log().info("AdsManager: banner closed"); }
void AdsManager::HandleInterstitialLoaded() { log().info("AdsManager: interstitial loaded"); }

void AdsManager::HandleInterstitialFailedToLoad(const engine::AdError& error) {
  // Replaced at the next interstitial attempt; no retry of its own.
  log().info("AdsManager: interstitial failed to load (" + describe(error) + ")");
}

void AdsManager::HandleInterstitialOpened() { log().info("AdsManager: interstitial opened"); }
void AdsManager::HandleInterstitialClosed() { log().info("AdsManager: interstitial closed"); }

void AdsManager::HandleRewardedAdLoaded() {
  rewardedRetry_.reset();
  log().info("AdsManager: rewarded ad loaded");
}

void AdsManager::HandleRewardedAdFailedToLoad(const engine::AdError& error) {
  log().info("AdsManager: rewarded ad failed to load (" + describe(error) + ")");
  // The callback has already filtered out replaced ads, so the current generation belongs to the
  // ad that failed.
  scheduleRetry(rewardedRetry_, rewardedGeneration_, &AdsManager::CreateAndLoadRewardedAd);
}

void AdsManager::HandleRewardedAdOpening() { log().info("AdsManager: rewarded ad opening"); }

void AdsManager::HandleRewardedAdFailedToShow(const engine::AdError& error) {
  log().info("AdsManager: rewarded ad failed to show (" + describe(error) + ")");
  rewardedNotEarned("failed to show");
}

void AdsManager::HandleUserEarnedReward(const engine::AdReward& reward) {
  // Both flags are settled before the event is raised, so a listener already sees this video as
  // finished, even though the ad may still be on screen until it closes.
  rewardedShowing_ = false;
  rewardedEarned_ = true;
  rewardedCompleted.raise();
  log().info("AdsManager: reward earned: " + std::to_string(reward.amount) + " " + reward.type);
}

void AdsManager::HandleRewardedAdClosed() {
  log().info("AdsManager: rewarded ad closed");
  // A close without an earlier reward means the player left early. The earned flag is then cleared
  // so it can't carry over to the next video.
  if (!rewardedEarned_) rewardedNotEarned("closed before its end");
  rewardedEarned_ = false;
}

// Finds the menu by position: child 6 of the object named "Canvas", with its yes and no buttons as
// children 1 and 2. Reordering those objects in the scene breaks this without a compile error.
void AdsManager::ShowExitMenu() {
  engine::GameObject* canvas = engine().find("Canvas");
  if (!canvas) {
    log().error("AdsManager: ShowExitMenu: no active object named \"Canvas\"");
    return;
  }
  engine::GameObject* menu = canvas->child(6);
  if (!menu) {
    log().error("AdsManager: ShowExitMenu: \"Canvas\" has no child 6 to show as the exit menu");
    return;
  }
  // Paused only with the menu up: a menu that cannot open must not leave a frozen game behind.
  time().setTimeScale(0.0f);
  menu->setActive(true);
  // One pair of listeners per menu: a click then runs its action once, however often the menu opened.
  if (wiredExitMenu_.get() == menu) return;
  engine::GameObject* yes = menu->child(1);
  engine::GameObject* no = menu->child(2);
  auto* yesButton = yes ? yes->getComponent<engine::Button>() : nullptr;
  auto* noButton = no ? no->getComponent<engine::Button>() : nullptr;
  if (!yesButton || !noButton) {
    log().error("AdsManager: ShowExitMenu: the exit menu needs buttons as its children 1 and 2");
    return;
  }
  wiredExitMenu_ = menu;
  engine::Ref<AdsManager> self(this);
  // The listeners stay on the buttons after this method returns, so they hold references that turn
  // empty if the manager or menu is destroyed.
  engine::Ref<engine::GameObject> menuRef(menu);
  yesButton->onClick.addListener([self] {
    if (self) self->YesExitGame();
  });
  noButton->onClick.addListener([self, menuRef] {
    if (self) self->NoExitGame(menuRef);
  });
}

void AdsManager::YesExitGame() {
  if (services().quit) services().quit->quit();
}

// The time scale goes back to 1 even when the menu no longer exists, otherwise the game would stay
// frozen.
void AdsManager::NoExitGame(engine::Ref<engine::GameObject> exitMenuPopup) {
  if (engine::GameObject* menu = exitMenuPopup.get()) menu->setActive(false);
  time().setTimeScale(1.0f);
}

std::string AdsManager::MoreAppsLink() {
  // Entry of moreAppsLinks for accounts 1 to 8.
  static constexpr int kEntry[] = {-1, 2, 0, 1, 3, 4, 5, 6, 7};
  const int account = static_cast<int>(launch_AccountName);
  // Account 1 maps to entry 2, account 2 to entry 0, account 3 to entry 1, and accounts 4 to 8 to
  // entries 3 to 7, so the list needs eight links. Index 0 of the table only pads it.
  if (account >= 1 && account <= 8) {
    finalLauchLink = moreAppsLinks.at(static_cast<std::size_t>(kEntry[account]));
    return finalLauchLink;
  }
  log().error("AdsManager: no publisher account is set; no more-apps page");
  return finalLauchLink;
}

std::string AdsManager::rateLink() { return rateAppsLink; }
std::string AdsManager::gPlusPageLink() { return gPlusLink; }
std::string AdsManager::fbPageLink() { return fbLink; }

// Every link this manager opens passes through here, so the checks below apply to all of them.
bool AdsManager::openLink(const std::string& url) {
  if (url.empty()) {
    log().error("AdsManager: the link is not set; nothing opened");
    return false;
  }
  const bool https = url.size() > 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  if (!https) {
    log().error("AdsManager: refusing to open a link that is not https: " + url);
    return false;
  }
  if (!services().urlOpener) {
    log().error("AdsManager: no URL opener; nothing opened");
    return false;
  }
  return services().urlOpener->open(url);
}

void AdsManager::ShowRateUsDialoug() { openLink(rateAppsLink); }
void AdsManager::OpenMoreAppsLink() { openLink(MoreAppsLink()); }
void AdsManager::OpenFbPage() { openLink(fbLink); }
void AdsManager::OpenGPlusPage() { openLink(gPlusLink); }

void AdsManager::RecordEventLogs(std::string temp) {
  if (!online()) {
    log().info("AdsManager: offline; the event " + temp + " was dropped");
    return;
  }
  if (auto& analytics = services().analytics) analytics->customEvent(std::move(temp));
}

// Sends one event with a single parameter: logDiscription is the parameter's name and number its
// value. For example, "Level", "Coins" and 5 give the event "Level" with Coins set to 5.
void AdsManager::RecordEventLogs(std::string logName, std::string logDiscription, int number) {
  if (!online()) {
    log().info("AdsManager: offline; the event " + logName + " was dropped");
    return;
  }
  if (auto& analytics = services().analytics) {
    analytics->customEvent(std::move(logName), {{std::move(logDiscription), static_cast<int32_t>(number)}});
  }
}
