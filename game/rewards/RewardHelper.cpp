/*
 * Turns a prize index into a payout. Reward is the entry point the wheel's listener calls: it
 * starts the delayed congratulation screen, then either asks the spin timer for a free spin or
 * hands the index to RewardCoins. RewardCoin takes an amount rather than an index and leaves the
 * won line alone. Each payout that goes through is also written to the transcript.
 */
#include "game/rewards/RewardHelper.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/rewards/GrantRecord.h"
#include "game/rewards/TimerForSpin.h"
#include "game/state/StoreScriptHandler.h"

namespace {

constexpr double kCongratsDelaySeconds = 1.5;

}  // namespace

RewardHelper::RewardHelper() {
  defineOperation("Reward", &RewardHelper::Reward);
  defineOperation("RewardCoins", &RewardHelper::RewardCoins);
  defineOperation("RewardCoin", &RewardHelper::RewardCoin);
  defineRoutine("CRShowCongratsScreen", &RewardHelper::CRShowCongratsScreen);
}

void RewardHelper::Reward(int index) {
  // Started before the payout and independent of it, so the screen appears even when RewardCoins
  // returns early without paying.
  startRoutine(CRShowCongratsScreen());
  if (index == 0) {
    if (spinTimer) {
      spinTimer->ActivateFreeSpin();
      recordGrant(engine(), "wheelSpin", 1);
    } else {
      log().error("RewardHelper: no free-spin timer to give the extra spin to");
    }
    if (wonText) wonText->text = "You got another Spin!";
    return;
  }
  RewardCoins(index);
}

void RewardHelper::RewardCoins(int index) {
  // Guards the table lookup below: with eight entries, 1 to 7 pass, while 0, 8 and negative values
  // stop here with the wallet and the won line untouched.
  if (index <= 0 || index >= static_cast<int>(coinRewards.size())) {
    log().warn("RewardHelper: no coin prize " + std::to_string(index));
    return;
  }
  StoreScriptHandler* wallet = StoreScriptHandler::storeScript.get();
  if (!wallet) {
    log().error("RewardHelper: no wallet; prize " + std::to_string(index) + " not paid");
    return;
  }
  const int amount = coinRewards[static_cast<std::size_t>(index)];
  wallet->AddToTotalCoins(amount);
  recordGrant(engine(), "wheelCoins", amount);
  if (wonText) wonText->text = "You got " + std::to_string(amount) + " cash!";
}

void RewardHelper::RewardCoin(int amount) {
  StoreScriptHandler* wallet = StoreScriptHandler::storeScript.get();
  if (!wallet) {
    log().error("RewardHelper: no wallet; " + std::to_string(amount) + " coins not paid");
    return;
  }
  wallet->AddToTotalCoins(amount);
  recordGrant(engine(), "coins", amount);
}

engine::Routine RewardHelper::CRShowCongratsScreen() {
  co_await engine::WaitForSeconds(kCongratsDelaySeconds);
  if (congratsScreen) congratsScreen->setActive(true);
}
