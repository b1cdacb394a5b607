#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"
#include "engine/event/Event.h"

// The coin wallet: sole owner of the balance under "TotalCoinsEarned", plus the level rewards and item
// prices. Lives for the whole run; a later copy destroys its own object. Nothing is cached: every query
// reads the store and every change writes it at once.
class StoreScriptHandler : public engine::Script {
 public:
  StoreScriptHandler();

  // The live wallet; null when none is loaded.
  static engine::Ref<StoreScriptHandler> storeScript;
  // Raised with the balance after every write of it; the menu's coin counters listen.
  static engine::Event<int> coinsChanged;

  // Coins paid for completing level i (scene-set; one entry per level).
  std::vector<int32_t> rewardPerLevels;
  // Price of store item i (scene-set; one entry per item; item 0 is never charged).
  std::vector<int32_t> costOfProduct;

  void Awake() override;

  // First-start grant, once per install: the balance becomes at least temp (an existing larger balance
  // is kept). Usually 100.
  void firstTimeComing(int temp);
  // Adds amount to the balance, saturating at the 32-bit limits. The way to pay any reward.
  void AddToTotalCoins(int amount);
  // Stores temp as the new balance.
  void setTotalEarnedCoins(int temp);
  // The balance as stored now; 0 on a fresh install.
  int getTotalEarnedCoins();
  // rewardPerLevels[temp]; an index outside the table raises std::out_of_range.
  int getRewardOfLevel(int temp);
  // True when the balance is at least the price of item temp. Changes nothing.
  bool buyCurrentProduct(int temp);
  // costOfProduct[temp]; an index outside the table raises std::out_of_range.
  int returnCostOfProduct(int temp);
  // Takes amount off the balance; refused (false, nothing changes) when amount is negative or more than
  // the balance.
  bool spendCoins(int amount);

  // a + b clamped to the 32-bit range.
  static int32_t saturatingAdd(int32_t a, int32_t b);

 private:
  void storeBalance(int32_t value);
};
