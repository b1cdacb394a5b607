#include "game/rewards/RewardedBtn.h"

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/rewards/GrantRecord.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoreScriptHandler.h"

namespace {

const std::string kGrantOperation = "HandleonRewardedVideoViewedSuccessfull";
const std::string kWithdrawOperation = "withdraw";
constexpr int kMainMenuBuildIndex = 1;

}  // namespace

RewardedBtn::RewardedBtn() {
  defineOperation("ShowRewardedAd", &RewardedBtn::ShowRewardedAd);
  defineOperation(kGrantOperation, &RewardedBtn::HandleonRewardedVideoViewedSuccessfull);
}

bool RewardedBtn::waitingForVideo() const { return AdsManager::rewardedCompleted.count(this, kGrantOperation) > 0; }

void RewardedBtn::ShowRewardedAd() {
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) {
    log().info("RewardedBtn: no ad manager; " + name() + " shows nothing");
    return;
  }
  if (waitingForVideo()) {
    // One request at a time: asking again while a video is on screen would be refused and would
    // withdraw the request that is still running.
    log().info("RewardedBtn: " + name() + " is already waiting for its video");
    return;
  }
  subscribe();
  if (!ads->ShowRewardedVideoAd()) withdraw();
}

void RewardedBtn::subscribe() {
  AdsManager::rewardedCompleted.subscribe(this, kGrantOperation, [this] { HandleonRewardedVideoViewedSuccessfull(); });
  AdsManager::rewardedNotCompleted.subscribe(this, kWithdrawOperation, [this] { withdraw(); });
}

void RewardedBtn::withdraw() {
  while (AdsManager::rewardedCompleted.unsubscribe(this, kGrantOperation)) {
  }
  while (AdsManager::rewardedNotCompleted.unsubscribe(this, kWithdrawOperation)) {
  }
}

void RewardedBtn::OnDisable() { withdraw(); }

void RewardedBtn::OnDestroy() { withdraw(); }

void RewardedBtn::HandleonRewardedVideoViewedSuccessfull() {
  // Withdrawn first, so a grant that fails still never runs twice for one video.
  withdraw();
  grant();
}

void RewardedBtn::grant() {
  switch (buttonType) {
    case AdType::free250:
      grantFreeCoins();
      return;
    case AdType::freeBonusLevel:
      prefs().setInt(PrefKeys::BonusLevel, 1);
      recordGrant(engine(), adTypeName(buttonType), 1);
      scenes().load(kMainMenuBuildIndex);
      return;
    case AdType::claimSkin:
      prefs().setInt(PrefKeys::FinalMermaid, 1);
      recordGrant(engine(), adTypeName(buttonType), 1);
      myEvent.invoke();
      return;
    case AdType::RevivePlayer:
      recordGrant(engine(), adTypeName(buttonType), 1);
      myEvent.invoke();
      return;
    case AdType::DoubleReward:
      grantDoubleReward();
      return;
    case AdType::LevelUnlock:
      grantLevelUnlock();
      return;
  }
  log().error("RewardedBtn: " + name() + " has an unknown reward type " +
              std::to_string(static_cast<int32_t>(buttonType)));
}

void RewardedBtn::grantFreeCoins() {
  StoreScriptHandler* wallet = StoreScriptHandler::storeScript.get();
  if (!wallet) {
    log().error("RewardedBtn: no wallet; the free coins are not paid");
    return;
  }
  wallet->setTotalEarnedCoins(StoreScriptHandler::saturatingAdd(wallet->getTotalEarnedCoins(), freeCoins));
  recordGrant(engine(), adTypeName(buttonType), freeCoins);
  if (MainMenuScriptHandler* menu = MainMenuScriptHandler::mmsh.get()) menu->updateCoins();
}

void RewardedBtn::grantDoubleReward() {
  if (doubleRewardTaken_) {
    log().info("RewardedBtn: the level reward has already been doubled");
    return;
  }
  GameplayScript_Handler* gameplay = GameplayScript_Handler::instance.get();
  StoreScriptHandler* wallet = StoreScriptHandler::storeScript.get();
  if (!gameplay || !wallet) {
    log().error("RewardedBtn: no level or no wallet; the level reward is not doubled");
    return;
  }
  const int reward = wallet->getRewardOfLevel(gameplay->selectedLevel);
  wallet->setTotalEarnedCoins(StoreScriptHandler::saturatingAdd(wallet->getTotalEarnedCoins(), reward));
  doubleRewardTaken_ = true;
  if (auto* button = gameObject().getComponent<engine::Button>()) button->setInteractable(false);
  if (gameplay->levelRewardText) gameplay->levelRewardText->text = std::to_string(2 * static_cast<int64_t>(reward));
  if (gameplay->totalCoinsEarned) gameplay->totalCoinsEarned->text = std::to_string(wallet->getTotalEarnedCoins());
  recordGrant(engine(), adTypeName(buttonType), reward);
}

void RewardedBtn::grantLevelUnlock() {
  MainMenuScriptHandler* menu = MainMenuScriptHandler::mmsh.get();
  if (!menu) {
    log().error("RewardedBtn: no main menu; no level is unlocked");
    return;
  }
  const int unlocked = prefs().getInt(PrefKeys::TotalLevelsUnlocked, 0);
  const int lastLevel = static_cast<int>(menu->Levels.size()) - 1;
  if (unlocked >= lastLevel) {
    log().info("RewardedBtn: every level is unlocked already");
    return;
  }
  prefs().setInt(PrefKeys::TotalLevelsUnlocked, unlocked + 1);
  recordGrant(engine(), adTypeName(buttonType), 1);
  menu->initLevelSelection();
}
