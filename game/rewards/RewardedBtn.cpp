/*
 * Carries a button press through to its reward. ShowRewardedAd subscribes to both outcomes of a
 * video under a key unique to the press, then asks for the video; whichever outcome arrives
 * withdraws both subscriptions. A watched video goes to grant() while the button exists, or to
 * grantWithoutButton() with values copied at press time once it is gone. Both pay through the
 * shared wallet or the prefs store and record what was granted.
 */
#include "game/rewards/RewardedBtn.h"

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/rewards/GrantRecord.h"
#include "game/rewards/LevelUnlockMenu.h"
#include "game/state/PrefKeys.h"
#include "game/state/SceneIndices.h"
#include "game/state/StoreScriptHandler.h"

namespace {

const std::string kGrantOperation = "HandleonRewardedVideoViewedSuccessfull";

// Each press's subscription has its own name, so a press can withdraw exactly itself.
std::string pressKey() {
  // One counter shared by all buttons, so two buttons, or a reloaded copy of one, never share a
  // key: the first press gets "RewardedBtn press 1", the next "RewardedBtn press 2".
  static uint64_t presses = 0;
  return "RewardedBtn press " + std::to_string(++presses);
}

// The subscriptions live on the ad manager, which outlives every scene the button may be in.
void withdraw(AdsManager& ads, const std::string& key) {
  // Both go together because a video ends in just one of the two outcomes; the subscription left
  // behind would react to the video of a later press.
  AdsManager::rewardedCompleted.unsubscribe(&ads, key);
  AdsManager::rewardedNotCompleted.unsubscribe(&ads, key);
}

// A grant's payment: the balance read, the amount added without overflowing, the sum written back.
void payGrant(StoreScriptHandler& wallet, int amount) {
  wallet.setTotalEarnedCoins(StoreScriptHandler::saturatingAdd(wallet.getTotalEarnedCoins(), amount));
}

}  // namespace

RewardedBtn::RewardedBtn() {
  defineOperation("ShowRewardedAd", &RewardedBtn::ShowRewardedAd);
  defineOperation(kGrantOperation, &RewardedBtn::HandleonRewardedVideoViewedSuccessfull);
}

void RewardedBtn::ShowRewardedAd() {
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) {
    log().info("RewardedBtn: no ad manager; " + name() + " shows nothing");
    return;
  }
  if (waitingForVideo_) {
    // One request at a time: asking again while a video is on screen would be refused.
    log().info("RewardedBtn: " + name() + " is already waiting for its video");
    return;
  }
  const std::string key = pressKey();
  // The callbacks can outlive this button, so they hold a Ref they test before use instead of a
  // bare this. The type and coins are copied because they can't be read from a destroyed button.
  engine::Ref<RewardedBtn> self(this);
  engine::Ref<AdsManager> manager(ads);
  const AdType type = buttonType;
  const int coins = freeCoins;
  AdsManager::rewardedCompleted.subscribe(ads, key, [self, manager, key, type, coins] {
    if (!manager) return;
    // Withdrawn before the grant runs, because a grant may load a scene or call scene listeners,
    // and by then this press must no longer be subscribed.
    withdraw(*manager, key);
    if (RewardedBtn* button = self.get()) {
      button->HandleonRewardedVideoViewedSuccessfull();
    } else {
      grantWithoutButton(manager->engine(), type, coins);
    }
  });
  AdsManager::rewardedNotCompleted.subscribe(ads, key, [self, manager, key] {
    if (manager) withdraw(*manager, key);
    if (RewardedBtn* button = self.get()) button->waitingForVideo_ = false;
  });
  // Set before the request: if the outcome were announced during the call, setting it afterwards
  // would leave the button waiting for good.
  waitingForVideo_ = true;
  if (!ads->ShowRewardedVideoAd()) {
    // No video means no outcome to clean up after this press, so both steps are undone here;
    // otherwise the button would refuse its next press.
    withdraw(*ads, key);
    waitingForVideo_ = false;
  }
}

void RewardedBtn::HandleonRewardedVideoViewedSuccessfull() {
  waitingForVideo_ = false;
  grant();
}

void RewardedBtn::grantWithoutButton(engine::Engine& engine, AdType type, int coins) {
  switch (type) {
    case AdType::free250:
      if (StoreScriptHandler* wallet = StoreScriptHandler::storeScript.get()) {
        payGrant(*wallet, coins);
        recordGrant(engine, adTypeName(type), coins);
      } else {
        engine.log().error("RewardedBtn: no wallet; the free coins are not paid");
      }
      return;
    // Unlike grant(), this stores the key without loading the main menu, and the skin case below
    // has no myEvent left to invoke.
    case AdType::freeBonusLevel:
      engine.prefs().setInt(PrefKeys::BonusLevel, 1);
      recordGrant(engine, adTypeName(type), 1);
      return;
    case AdType::claimSkin:
      engine.prefs().setInt(PrefKeys::FinalMermaid, 1);
      recordGrant(engine, adTypeName(type), 1);
      return;
    case AdType::RevivePlayer:
    case AdType::DoubleReward:
    case AdType::LevelUnlock:
      break;
  }
  engine.log().warn(std::string("RewardedBtn: the ") + adTypeName(type) +
                    " video ended after its screen was gone; nothing is granted");
}

void RewardedBtn::grant() {
  switch (buttonType) {
    case AdType::free250:
      grantFreeCoins();
      return;
    case AdType::freeBonusLevel:
      prefs().setInt(PrefKeys::BonusLevel, 1);
      recordGrant(engine(), adTypeName(buttonType), 1);
      scenes().load(SceneIndices::kMainMenu);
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
  // Reached only when buttonType holds a number outside the cases above, since each of them
  // returns.
  log().error("RewardedBtn: " + name() + " has an unknown reward type " +
              std::to_string(static_cast<int32_t>(buttonType)));
}

void RewardedBtn::grantFreeCoins() {
  StoreScriptHandler* wallet = StoreScriptHandler::storeScript.get();
  if (!wallet) {
    log().error("RewardedBtn: no wallet; the free coins are not paid");
    return;
  }
  payGrant(*wallet, freeCoins);
  recordGrant(engine(), adTypeName(buttonType), freeCoins);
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
  payGrant(*wallet, reward);
  // Set only after the payment, so an attempt that stopped for lack of a level or wallet can still
  // be repeated.
  doubleRewardTaken_ = true;
  if (auto* button = gameObject().getComponent<engine::Button>()) button->setInteractable(false);
  // The wallet gains the reward once more while the label shows both shares: a reward of 500 adds
  // 500 and reads 1000. Widening before doubling keeps a reward of 1500000000 from overflowing
  // int.
  if (gameplay->levelRewardText) gameplay->levelRewardText->text = std::to_string(2 * static_cast<int64_t>(reward));
  if (gameplay->totalCoinsEarned) gameplay->totalCoinsEarned->text = std::to_string(wallet->getTotalEarnedCoins());
  recordGrant(engine(), adTypeName(buttonType), reward);
}

void RewardedBtn::grantLevelUnlock() {
  LevelUnlockMenu* menu = LevelUnlockMenu::live();
  if (!menu) {
    log().error("RewardedBtn: no main menu; no level is unlocked");
    return;
  }
  const int unlocked = menu->storedLevelsUnlocked();
  // The stored value is compared as a zero-based index: with 10 buttons the last is 9, so 8
  // becomes 9 and 9 stops here with nothing recorded.
  const int lastLevel = menu->levelCount() - 1;
  if (unlocked >= lastLevel) {
    log().info("RewardedBtn: every level is unlocked already");
    return;
  }
  prefs().setInt(PrefKeys::TotalLevelsUnlocked, unlocked + 1);
  recordGrant(engine(), adTypeName(buttonType), 1);
  // Has to follow the write, because the menu redraws its buttons from the stored value.
  menu->initLevelSelection();
}
