/*
 * Keeps the coin balance in the preferences store and answers what levels pay and items cost.
 * Every change of the balance, whether a grant, a reward, a spend or a plain set, ends in
 * storeBalance, which writes the value, records a real change in the transcript and then raises
 * coinsChanged. The write comes before the event, so a listener that asks for the balance gets the
 * new one.
 */
#include "game/state/StoreScriptHandler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/state/PrefKeys.h"

engine::Ref<StoreScriptHandler> StoreScriptHandler::storeScript;
engine::Event<int> StoreScriptHandler::coinsChanged;

StoreScriptHandler::StoreScriptHandler() {
  defineOperation("firstTimeComing", &StoreScriptHandler::firstTimeComing);
  defineOperation("AddToTotalCoins", &StoreScriptHandler::AddToTotalCoins);
  defineOperation("setTotalEarnedCoins", &StoreScriptHandler::setTotalEarnedCoins);
}

void StoreScriptHandler::Awake() {
  if (!storeScript) {
    storeScript = this;
    engine::dontDestroyOnLoad(gameObject());
    return;
  }
  // The first wallet of the run stays the one everybody uses.
  engine::destroy(gameObject());
}

int32_t StoreScriptHandler::saturatingAdd(int32_t a, int32_t b) {
  // Summed in 64 bits because signed 32-bit overflow is undefined: 2147483600 + 100 gives
  // 2147483700, which is clamped to 2147483647.
  const int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void StoreScriptHandler::storeBalance(int32_t value) {
  // Read before the write, or the comparison below would find no change. Storing an equal value
  // leaves no transcript entry but still raises the event.
  const int32_t before = prefs().getInt(PrefKeys::TotalCoinsEarned, 0);
  prefs().setInt(PrefKeys::TotalCoinsEarned, value);
  if (value != before) engine().transcript().record("coins", {{"total", value}});
  coinsChanged.raise(value);
}

void StoreScriptHandler::firstTimeComing(int temp) {
  if (prefs().getInt(PrefKeys::FirstTimeComing_1, 0) != 0) return;
  prefs().setInt(PrefKeys::FirstTimeComing_1, 1);
  // A balance that is already there (an old install, a restored backup) is never lowered by the grant.
  setTotalEarnedCoins(std::max(getTotalEarnedCoins(), temp));
}

void StoreScriptHandler::AddToTotalCoins(int amount) {
  storeBalance(saturatingAdd(prefs().getInt(PrefKeys::TotalCoinsEarned, 0), amount));
}

void StoreScriptHandler::setTotalEarnedCoins(int temp) { storeBalance(temp); }

int StoreScriptHandler::getTotalEarnedCoins() { return prefs().getInt(PrefKeys::TotalCoinsEarned, 0); }

int StoreScriptHandler::getRewardOfLevel(int temp) {
  log().info("StoreScriptHandler: reward of level " + std::to_string(temp));
  // A negative index turns into a huge unsigned one, so at() throws for it as well.
  return rewardPerLevels.at(static_cast<std::size_t>(temp));
}

bool StoreScriptHandler::buyCurrentProduct(int temp) {
  return getTotalEarnedCoins() >= costOfProduct.at(static_cast<std::size_t>(temp));
}

int StoreScriptHandler::returnCostOfProduct(int temp) { return costOfProduct.at(static_cast<std::size_t>(temp)); }

bool StoreScriptHandler::spendCoins(int amount) {
  const int32_t balance = getTotalEarnedCoins();
  // Past this check 0 <= amount <= balance holds, so the subtraction can neither overflow nor go
  // below zero. Spending the whole balance is allowed.
  if (amount < 0 || amount > balance) {
    log().warn("StoreScriptHandler: refused to spend " + std::to_string(amount) + " of " + std::to_string(balance));
    return false;
  }
  storeBalance(balance - amount);
  return true;
}
