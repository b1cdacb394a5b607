/*
 * Exercises the coin wallet: adding, spending, the first-start grant, price checks, table lookups
 * and the record of balance changes. The balance lives in the preferences under one key, so the
 * tests set it there directly and then compare what the wallet returns with what is stored. The
 * wallet is reached through a static pointer that survives scene loads, so several opens within
 * one run share the first wallet.
 */
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/state/StoreScriptHandler.h"
#include "tests/support/SceneTest.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class WalletTest : public testing_support::SceneTest {
 protected:
  // Opens a scene holding a wallet with two levels and three store items.
  StoreScriptHandler& openWallet(const std::string& sceneName = "Test") {
    open(
        [](engine::Scene& s) {
          auto& w = s.createObject("Wallet").addComponent<StoreScriptHandler>();
          w.rewardPerLevels = {150, 300};
          w.costOfProduct = {0, 500, 1200};
        },
        sceneName);
    // Returns the wallet the static pointer holds, which on a second call in the same run is the
    // first one and not the copy just created.
    return *StoreScriptHandler::storeScript;
  }
  int32_t balance() { return prefs().getInt("TotalCoinsEarned", 0); }
};

TEST_F(WalletTest, AdditionsSaturateAtTheIntegerLimits) {
  struct Case {
    int32_t start;
    int32_t amount;
    int32_t expected;
  };
  // Sums past a limit stop there: kMax - 10 plus 100 would overshoot by 90 and gives kMax, and
  // kMin + 5 minus 10 gives kMin.
  const Case cases[] = {
      {0, 150, 150},
      {100, -30, 70},
      {kMax - 10, 100, kMax},
      {kMax, kMax, kMax},
      {kMin + 5, -10, kMin},
      {kMin, kMin, kMin},
  };
  StoreScriptHandler& wallet = openWallet();
  for (const Case& c : cases) {
    prefs().setInt("TotalCoinsEarned", c.start);
    wallet.AddToTotalCoins(c.amount);
    EXPECT_EQ(wallet.getTotalEarnedCoins(), c.expected) << c.start << " + " << c.amount;
  }
}

TEST_F(WalletTest, SpendingMoreThanTheBalanceIsRefusedAndChangesNothing) {
  struct Case {
    int32_t start;
    int32_t amount;
    bool accepted;
    int32_t after;
  };
  // Spending the exact balance is allowed and leaves 0. A negative amount is refused, since
  // subtracting it would add coins, while spending 0 succeeds even with an empty wallet.
  const Case cases[] = {
      {500, 500, true, 0},
      {500, 499, true, 1},
      {500, 501, false, 500},
      {0, 1, false, 0},
      {500, -1, false, 500},
      {0, 0, true, 0},
  };
  StoreScriptHandler& wallet = openWallet();
  for (const Case& c : cases) {
    prefs().setInt("TotalCoinsEarned", c.start);
    EXPECT_EQ(wallet.spendCoins(c.amount), c.accepted) << c.start << " - " << c.amount;
    EXPECT_EQ(balance(), c.after) << c.start << " - " << c.amount;
  }
}

TEST_F(WalletTest, FirstStartGrantNeverLowersABalance) {
  struct Case {
    const char* what;
    bool markerSet;
    bool balanceStored;
    int32_t stored;
    int32_t expected;
  };
  // Without the marker the grant lifts the balance to at least 100 and is not added on top: 40
  // becomes 100, not 140, and 500 stays. With the marker nothing is granted, so 0 stays 0.
  const Case cases[] = {
      {"fresh install", false, false, 0, 100},
      {"marker lost, small balance", false, true, 40, 100},
      {"marker lost, larger balance", false, true, 500, 500},
      {"marker lost, balance equal to the grant", false, true, 100, 100},
      {"granted before, spent to 0", true, true, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case leaves the marker set, which would block the grant in the next one.
    prefs().deleteAll();
    if (c.markerSet) prefs().setInt("FirstTimeComing_1", 1);
    if (c.balanceStored) prefs().setInt("TotalCoinsEarned", c.stored);
    StoreScriptHandler& wallet = openWallet();
    wallet.firstTimeComing(100);
    EXPECT_EQ(balance(), c.expected) << c.what;
    EXPECT_EQ(prefs().getInt("FirstTimeComing_1", 0), 1) << c.what;
  }
}

TEST_F(WalletTest, FreshInstallIsGrantedOnceAcrossRestarts) {
  StoreScriptHandler* wallet = &openWallet();
  wallet->firstTimeComing(100);
  EXPECT_EQ(wallet->getTotalEarnedCoins(), 100);
  ASSERT_TRUE(wallet->spendCoins(100));
  step();

  // The stored marker and balance outlast the restart, but the wallet object must be fetched
  // again. A second grant would show as 100 instead of 0.
  restart();
  wallet = &openWallet();
  wallet->firstTimeComing(100);
  EXPECT_EQ(wallet->getTotalEarnedCoins(), 0);
}

TEST_F(WalletTest, PurchaseTestNeedsTheFullPriceAndChangesNothing) {
  struct Case {
    int32_t balance;
    int item;
    bool affordable;
  };
  // Item 1 costs 500 and item 2 costs 1200, so each is tried at its price and one coin below.
  // Despite its name, the call only answers whether the price can be paid and deducts nothing.
  const Case cases[] = {{500, 1, true}, {499, 1, false}, {1200, 2, true}, {0, 0, true}, {1199, 2, false}};
  StoreScriptHandler& wallet = openWallet();
  for (const Case& c : cases) {
    prefs().setInt("TotalCoinsEarned", c.balance);
    EXPECT_EQ(wallet.buyCurrentProduct(c.item), c.affordable) << c.balance << " for item " << c.item;
    EXPECT_EQ(balance(), c.balance);
  }
}

TEST_F(WalletTest, TableLookupsOutsideTheTablesRaiseAndWriteNothing) {
  StoreScriptHandler& wallet = openWallet();
  EXPECT_EQ(wallet.getRewardOfLevel(1), 300);
  EXPECT_EQ(wallet.returnCostOfProduct(2), 1200);
  prefs().setInt("TotalCoinsEarned", 70);
  // There are two rewards and three prices, so 2 and 3 are the first indices past the end of each
  // table.
  for (int index : {-1, 2, 1000}) {
    EXPECT_THROW(wallet.getRewardOfLevel(index), std::out_of_range) << index;
  }
  for (int index : {-1, 3}) {
    EXPECT_THROW(wallet.returnCostOfProduct(index), std::out_of_range) << index;
    EXPECT_THROW(wallet.buyCurrentProduct(index), std::out_of_range) << index;
  }
  EXPECT_EQ(balance(), 70);
}

TEST_F(WalletTest, EveryBalanceChangeIsRecordedWithItsTotal) {
  StoreScriptHandler& wallet = openWallet();
  // Drops whatever was recorded while the scene opened, so only the calls below count.
  engine().transcript().clear();
  wallet.firstTimeComing(100);
  wallet.AddToTotalCoins(150);
  wallet.setTotalEarnedCoins(250);  // unchanged: nothing to record
  wallet.AddToTotalCoins(0);
  ASSERT_FALSE(wallet.spendCoins(1000));
  ASSERT_TRUE(wallet.spendCoins(50));
  std::vector<int> totals;
  for (const auto& e : engine().transcript().entries("coins")) totals.push_back(e.at("total").get<int>());
  // The grant gives 100, adding 150 gives 250 and spending 50 gives 200. The unchanged set, the
  // zero addition and the refused spend leave no entry.
  EXPECT_EQ(totals, (std::vector<int>{100, 250, 200}));
}

TEST_F(WalletTest, FirstWalletOfTheRunSurvivesLoadsAndLaterCopiesRemoveThemselves) {
  StoreScriptHandler* first = &openWallet("Menu");
  // A reward of 7 tells the first wallet from the later copy, which is built with 150 for level 0.
  first->rewardPerLevels = {7};
  openWallet("Gameplay");
  ASSERT_TRUE(StoreScriptHandler::storeScript);
  EXPECT_EQ(StoreScriptHandler::storeScript.get(), first);
  EXPECT_EQ(StoreScriptHandler::storeScript->getRewardOfLevel(0), 7);
  EXPECT_EQ(engine().findObjectsOfType<StoreScriptHandler>().size(), 1u);
}

TEST_F(WalletTest, ReadsSeeWritesMadeFromAnywhere) {
  StoreScriptHandler& wallet = openWallet();
  wallet.setTotalEarnedCoins(40);
  // Written behind the wallet's back: had it kept its own copy of 40, adding 10 would store 50
  // instead of 100.
  prefs().setInt("TotalCoinsEarned", 90);
  EXPECT_EQ(wallet.getTotalEarnedCoins(), 90);
  wallet.AddToTotalCoins(10);
  EXPECT_EQ(prefs().getInt("TotalCoinsEarned", 0), 100);
}

}  // namespace
