#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/services/ads/RetryBackoff.h"

namespace engine {
class BannerView;
class InterstitialAd;
class RewardedAd;
class PrimaryAdNetwork;
class SecondaryAdNetwork;
struct AdError;
struct AdReward;
enum class ShowResult;
}  // namespace engine

// The callback type of a watched rewarded video: no arguments, no result.
using onRewardedVideoViewedSuccessfull = std::function<void()>;

// The publisher account the app was launched under: 0 none, 1 to 8 one of eight accounts.
enum class launchingAccountName : int32_t {
  None = 0,
  Account1 = 1,
  Account2 = 2,
  Account3 = 3,
  Account4 = 4,
  Account5 = 5,
  Account6 = 6,
  Account7 = 7,
  Account8 = 8,
};

// The one place that talks to advertising: starts both ad networks, keeps a banner up, paces
// interstitials by game time, shows rewarded videos (secondary network first) and announces a watched
// one through rewardedCompleted. Also carries the exit menu, the outbound links and the custom-event
// logging. Lives for the whole run; a later copy destroys its own object.
//
// Rewarded videos and their callers: ShowRewardedVideoAd() returns false when no video could be shown
// (offline, nothing loaded, a video or an interstitial already on screen): nothing will be raised for
// that request, so a caller withdraws what it prepared (its rewardedCompleted subscription). When it
// returns true exactly one of two events follows once the video ends: rewardedCompleted (watched to the
// end) or rewardedNotCompleted (skipped, or it failed while showing).
class AdsManager : public engine::Script {
 public:
  AdsManager();

  // The live manager; null until the first one is loaded.
  static engine::Ref<AdsManager> Instance;
  // Raised once per watched rewarded video, subscribers in subscription order. Class-wide: it outlives
  // scene loads, and subscribers add and remove themselves.
  static engine::Event<> rewardedCompleted;
  // Raised once when a shown rewarded video ends without earning (skipped, failed while showing).
  static engine::Event<> rewardedNotCompleted;

  // Ad unit ids (primary network) and application ids (secondary network) per platform; the _Android
  // set is the one used on every platform but iOS.
  std::string Primary_Banner_Android;
  std::string Primary_Interstitial_Android;
  std::string Primary_Rewarded_Android;
  std::string Primary_Banner_iOS;
  std::string Primary_Interstitial_iOS;
  std::string Primary_Rewarded_iOS;
  std::string Secondary_ID_APP_Android;
  std::string Secondary_ID_APP_iOS;

  // Working ids, copied from the platform's set before each use.
  std::string banner_Ad_ID;
  std::string interstitial_Ad_ID;
  std::string rewarded_Video_Ad_ID;
  std::string secondary_APP_ID;

  // Secondary network placements: the one shown for rewarded videos and the banner's.
  std::string rewardedPlacementId = "rewardedVideo";
  std::string bannerPlacementId = "banner";
  // Test mode of the secondary network.
  bool isTesting = false;
  // Set when a primary banner is requested (not when it loaded), cleared by HideBanner.
  bool isBannerShown = false;

  // The current primary ad objects; each request replaces the previous one.
  std::shared_ptr<engine::BannerView> bannerView;
  std::shared_ptr<engine::InterstitialAd> interstitial;
  std::shared_ptr<engine::RewardedAd> rewardedAd;

  // Interstitial pacing in seconds of game time: no attempt while count is above zero; every attempt
  // sets it to frequency. Usually 0 to start with.
  float count = 0.0f;
  // Usually 3 (content sets 30).
  float frequency = 3.0f;

  // Exit menu and outbound links. Links are settings; only https addresses are opened.
  launchingAccountName launch_AccountName = launchingAccountName::None;
  std::array<std::string, 8> moreAppsLinks;
  // The more-apps page last chosen; empty until the first choice.
  std::string finalLauchLink;
  std::string rateAppsLink;
  std::string fbLink;
  std::string gPlusLink;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Starts both networks and requests the first ads, once per run, and only when online.
  void Initialize_Ad_Calling();
  // Creates and loads a primary banner at the top of the screen (nothing while offline).
  void RequestBanner();
  // Same as RequestBanner.
  void ShowBanner();
  // Hides both banners (only when a primary banner exists).
  void HideBanner();
  // Shows the secondary banner once that network reports it is initialised, checking every 0.5 s of
  // game time.
  engine::Routine ShowBannerWhenInitialized();
  // Replaces the primary interstitial with a new loading one (nothing while offline).
  void RequestInterstitial();
  // Paced interstitial: primary first, then the secondary default placement.
  void ShowInterstitialAd();
  // Creates and loads a new primary rewarded ad (nothing while offline).
  void CreateAndLoadRewardedAd();
  // Rewarded video, secondary network first. False when none could be shown (see the class comment).
  bool ShowRewardedVideoAd();
  // Outcome of a secondary rewarded placement: a finished video always earns (rewardedCompleted).
  void HandleShowResult(engine::ShowResult result);
  // While online: time scale 1 when the game view is shown, 0 when hidden.
  void OnHideGame(bool isGameShown);

  // Primary network callbacks.
  void HandleAdLoaded();
  // Retries the banner after a back-off of 15 s doubling to 5 minutes (reset by a load).
  void HandleAdFailedToLoad(const engine::AdError& error);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const engine::AdError& error);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleRewardedAdLoaded();
  // Retries the rewarded ad with the same back-off as the banner.
  void HandleRewardedAdFailedToLoad(const engine::AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const engine::AdError& error);
  void HandleUserEarnedReward(const engine::AdReward& reward);
  void HandleRewardedAdClosed();

  // Opens the exit menu (child 6 of "Canvas") at time scale 0 and wires its yes and no buttons; without a
  // menu to show it logs and leaves the time scale alone.
  void ShowExitMenu();
  // Quits the app.
  void YesExitGame();
  // Hides the given exit menu and sets the time scale back to 1.
  void NoExitGame(engine::Ref<engine::GameObject> exitMenuPopup);
  // The more-apps page of launch_AccountName (also kept in finalLauchLink); for no account, the page
  // last chosen.
  std::string MoreAppsLink();
  std::string rateLink();
  std::string gPlusPageLink();
  std::string fbPageLink();
  // Opens rateAppsLink.
  void ShowRateUsDialoug();
  // Opens an outbound link. An empty or non-https address opens nothing and logs why. True when handed
  // to the URL opener.
  bool openLink(const std::string& url);
  // Button operations: open the more-apps page, the two social pages.
  void OpenMoreAppsLink();
  void OpenFbPage();
  void OpenGPlusPage();

  // While online, the custom analytics event `temp` without parameters; offline it is dropped (logged).
  void RecordEventLogs(std::string temp);
  // While online, the custom event `logName` with the one parameter logDiscription = number.
  void RecordEventLogs(std::string logName, std::string logDiscription, int number);

  // True while the device reaches the internet.
  bool online() const;
  // True from a rewarded video being shown until its outcome (watched or not) has been announced.
  bool rewardedOutcomePending() const { return rewardedShowing_; }
  // An ad covers the game, or a video's outcome is still on its way: the back key waits for it.
  bool adCoversGame() const { return rewardedShowing_ || adOnScreen(); }

 private:
  engine::PrimaryAdNetwork* primary() const;
  engine::SecondaryAdNetwork* secondary() const;
  void ShowRewardedVideoAdOperation();
  // Runs `retry` after the back-off's next delay (real seconds), unless a newer request came first.
  void scheduleRetry(engine::RetryBackoff& backoff, uint64_t& generation, void (AdsManager::*retry)());
  engine::Routine retryAfter(double seconds, uint64_t generation, uint64_t* current, engine::RetryBackoff* backoff,
                             void (AdsManager::*retry)());
  // The rewarded video on screen ended without earning.
  void rewardedNotEarned(const char* why);
  void recordAd(const char* kind, const char* result);
  bool useIosIds() const;
  // A full-screen ad (ours or an interstitial) covers the game.
  bool adOnScreen() const;

  bool networksStarted_ = false;
  engine::RetryBackoff bannerRetry_;
  engine::RetryBackoff rewardedRetry_;
  // Bumped by every request, so a pending retry of an older request does nothing.
  uint64_t bannerGeneration_ = 0;
  uint64_t rewardedGeneration_ = 0;
  // A rewarded video is on screen and its outcome is still to come; the primary one has earned.
  bool rewardedShowing_ = false;
  bool rewardedEarned_ = false;
  engine::Ref<engine::GameObject> wiredExitMenu_;
};
