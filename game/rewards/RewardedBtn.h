#pragma once

#include <cstdint>

#include "engine/core/Script.h"
#include "engine/event/UiEvent.h"
#include "game/rewards/AdType.h"

namespace engine {
class Engine;
}

// Sits on a button that offers a reward for watching a video: a press asks the ad manager for a rewarded
// video, and a watched one grants what `buttonType` names.
//
// The grant is bound to the video, not to the button being on screen: once a video was shown for a press,
// its result reaches that press's grant whatever screen is up by then (the result comes a frame or more
// after the ad closes, and a tap in between may change the panel). A button that is gone by then still
// pays free coins and stores its keys; a grant that needs its level or its menu (revive, doubled reward,
// level unlock) is logged and dropped. A press grants at most once per watched video and is withdrawn
// when no video could be shown or the video was not watched to the end.
class RewardedBtn : public engine::Script {
 public:
  RewardedBtn();

  AdType buttonType = AdType::free250;
  // Invoked by the skin and revive grants (listeners set by the scene).
  engine::UiEvent<> myEvent;
  // Coins of the free250 grant (content: rewardedGrants.freeCoins). Usually 250.
  int freeCoins = 250;

  // The button's click handler.
  void ShowRewardedAd();
  // The grant, run when the ad manager announces the video of this button's press as watched.
  void HandleonRewardedVideoViewedSuccessfull();

  // True between a press and the end of its video.
  bool waitingForVideo() const { return waitingForVideo_; }

 private:
  // The grant of a press whose button has been destroyed before its video ended.
  static void grantWithoutButton(engine::Engine& engine, AdType type, int coins);
  void grant();
  void grantFreeCoins();
  void grantDoubleReward();
  void grantLevelUnlock();

  bool waitingForVideo_ = false;
  // The doubled level reward has been paid on this load of the level.
  bool doubleRewardTaken_ = false;
};
