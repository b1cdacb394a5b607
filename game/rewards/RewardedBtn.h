#pragma once

#include "engine/core/Script.h"
#include "engine/event/UiEvent.h"
#include "game/rewards/AdType.h"

// Sits on a button that offers a reward for watching a video: a press asks the ad manager for a rewarded
// video, and a watched one grants what `buttonType` names.
//
// A press grants at most once per watched video: the button subscribes to rewardedCompleted only when it
// is not subscribed yet, and withdraws when no video could be shown, when the video was not watched to
// the end, when its grant has run, and when the button is disabled or destroyed.
class RewardedBtn : public engine::Script {
 public:
  RewardedBtn();

  AdType buttonType = AdType::free250;
  // Invoked by the skin and revive grants (listeners set by the scene).
  engine::UiEvent<> myEvent;
  // Coins of the free250 grant (content: rewardedGrants.freeCoins). Usually 250.
  int freeCoins = 250;

  void OnDisable() override;
  void OnDestroy() override;

  // The button's click handler.
  void ShowRewardedAd();
  // The grant, run when the ad manager announces a watched video.
  void HandleonRewardedVideoViewedSuccessfull();

  // True between a press and the end of its video.
  bool waitingForVideo() const;

 private:
  void subscribe();
  void withdraw();
  void grant();
  void grantFreeCoins();
  void grantDoubleReward();
  void grantLevelUnlock();

  // The doubled level reward has been paid on this load of the level.
  bool doubleRewardTaken_ = false;
};
