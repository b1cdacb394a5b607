/*
 * Walks the store as a player would and checks buying, browsing, the gun bars, the owned and
 * selected marks, and the hand-over to the levels. Tests adjust the prefs and the fixture's
 * content before openStore(), so that the menu is built from those values. Items are addressed by
 * index throughout: the store opens on item 0, each press of the right arrow moves one further,
 * and the same index appears in the "UnlockedPlayer" keys and in "currentSelectedPlayer". The last
 * fixture swaps in the shipped content and follows the chosen item into the gameplay scene.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "game/content/ContentLoader.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/frontend/SelectionStoreHandler.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

class StoreTest : public frontend_test::MenuTest {
 protected:
  // Opens the menu with a name stored and walks to the store, as a player would.
  void openStore() {
    openNamedMenu();
    press("PlayButton");
    press("ModeButton0");
    press("ModeSelectButton");
    step();
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(shown("SelectionScreen"));
  }
};

TEST_F(StoreTest, BuyingNeedsTheCoinsAndNeverChargesTwice) {
  struct Case {
    const char* what;
    int balance;
    int ownedValue;  // stored "UnlockedPlayer1"
    // Whether the item is owned after the attempt, not before it.
    bool owned;
    int balanceAfter;
    bool popup;
  };
  // Item 1 costs 300, so 1000 leaves 700, while 299 buys nothing and raises the popup. Only a
  // stored 1 counts as owned: a stored 2 is charged the full 300 and overwritten with 1.
  const Case cases[] = {
      {"exactly the price", 300, 0, true, 0, false},
      {"plenty", 1000, 0, true, 700, false},
      {"one coin short", 299, 0, false, 299, true},
      {"already owned", 1000, 1, true, 1000, false},
      {"a stored 2 is not owned", 300, 2, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    prefs().setInt("FirstTimeComing_1", 1);
    prefs().setInt("TotalCoinsEarned", c.balance);
    prefs().setInt("UnlockedPlayer1", c.ownedValue);
    openStore();
    ASSERT_TRUE(press("StoreRightButton"));
    // Called directly rather than through the button, because an owned item shows no buy button
    // and the repeated purchase could not be tried otherwise.
    SelectionStoreHandler::ssh->buyProduct();
    step();
    EXPECT_EQ(coins(), c.balanceAfter);
    EXPECT_EQ(prefs().getInt("UnlockedPlayer1", 0) == 1, c.owned);
    EXPECT_EQ(shown("NotEnoughCoins"), c.popup);
    EXPECT_EQ(shown("SelectPlayerButton"), c.owned);
    EXPECT_EQ(shown("BuyPlayerButton"), !c.owned);
    EXPECT_EQ(text("StoreCoinsText"), std::to_string(c.balanceAfter));
  }
}

TEST_F(StoreTest, ArrowsStopAtTheEndsAndPricesShowForLockedItems) {
  // The names are set before the menu opens, and differ so that the label proves which item is on
  // show.
  content_.storeItems[0].name = "Hose";
  content_.storeItems[1].name = "Blaster";
  openStore();
  // Item 0 is owned from the first visit.
  EXPECT_EQ(prefs().getInt("UnlockedPlayer0", 0), 1);
  EXPECT_FALSE(shown("StoreLeftButton"));
  EXPECT_TRUE(shown("StoreRightButton"));
  EXPECT_TRUE(shown("SelectPlayerButton"));
  EXPECT_EQ(text("StoreItemName"), "Hose");
  press("StoreRightButton");
  EXPECT_EQ(text("CostOfPlayerText"), "300");
  EXPECT_EQ(text("StoreItemName"), "Blaster");
  EXPECT_TRUE(shown("StoreLeftButton"));
  press("StoreRightButton");
  // Item 2 is the last one, so the right arrow disappears here just as the left one was missing at
  // item 0.
  EXPECT_EQ(text("CostOfPlayerText"), "600");
  EXPECT_FALSE(shown("StoreRightButton"));
  // The camera glides sideways to the item.
  stepSeconds(2.5);
  EXPECT_NEAR(engine().find("StoreCamera")->transform().position().x,
              engine().find("StoreItem2")->transform().position().x, 1e-3);
}

TEST_F(StoreTest, TheItemOnShowStandsForwardAndItsNeighboursRecedeAsTheCameraGlides) {
  openStore();
  stepSeconds(2.5);
  auto scaleOf = [&](const char* item) { return engine().find(item)->transform().localScale().x; };
  // The lambda returns the colour by value, so the colours kept below are snapshots that later
  // dimming cannot change.
  auto colourOf = [&](const char* part) {
    return engine().find(part)->getComponent<engine::MeshRenderer>()->sharedMaterial()->color;
  };
  EXPECT_FLOAT_EQ(scaleOf("StoreItem0"), 1.0f);
  EXPECT_LT(scaleOf("StoreItem1"), 0.7f);
  // Both stands have the same colour when on show, which the final check confirms, so a difference
  // between them here comes from the dimming.
  const glm::vec4 standOnShow = colourOf("StoreItem0Stand");
  const glm::vec4 standBeside = colourOf("StoreItem1Stand");
  EXPECT_GT(glm::distance(standOnShow, standBeside), 0.05f) << "the neighbour is not dimmed";
  press("StoreRightButton");
  stepSeconds(2.5);
  EXPECT_FLOAT_EQ(scaleOf("StoreItem1"), 1.0f);
  EXPECT_LT(scaleOf("StoreItem0"), 0.7f);
  // Back on show, an item wears exactly its own colours again.
  EXPECT_EQ(colourOf("StoreItem1Stand"), standOnShow);
}

TEST_F(StoreTest, TheGunBarsFollowTheContentAndLeaveWithACharacter) {
  content_.storeItems[0].jetRange = 5.0f;
  content_.storeItems[0].jetSpreadDegrees = 3.0f;
  content_.storeItems[0].brushRadius = 0.1f;
  content_.storeItems[1].jetRange = 10.0f;
  content_.storeItems[1].jetSpreadDegrees = 6.0f;
  content_.storeItems[1].brushRadius = 0.01f;
  // The character has the longest reach, but shows no bars of its own.
  content_.storeItems[2].kind = StoreItemKind::Character;
  content_.storeItems[2].jetRange = 20.0f;
  content_.storeItems[2].jetSpreadDegrees = 1.0f;
  content_.storeItems[2].brushRadius = 0.05f;
  openStore();
  // Each bar is the item's value divided by the largest among the items, and the character's
  // values count towards that maximum. For item 0 the reach is 5 / 20 = 0.25, the spread 3 / 6 =
  // 0.5 and the brush 0.1 / 0.1 = 1.
  auto fill = [&](const char* bar) { return engine::findImage(engine(), bar)->fillAmount(); };
  ASSERT_TRUE(shown("GunStats"));
  EXPECT_FLOAT_EQ(fill("GunStatReachBar"), 0.25f);
  EXPECT_FLOAT_EQ(fill("GunStatSpreadBar"), 0.5f);
  EXPECT_FLOAT_EQ(fill("GunStatBrushBar"), 1.0f);
  press("StoreRightButton");
  EXPECT_FLOAT_EQ(fill("GunStatReachBar"), 0.5f);
  EXPECT_FLOAT_EQ(fill("GunStatSpreadBar"), 1.0f);
  // A tenth of the best brush still shows as a sliver, not an empty bar.
  EXPECT_FLOAT_EQ(fill("GunStatBrushBar"), 0.15f);
  press("StoreRightButton");
  EXPECT_FALSE(shown("GunStats"));
}

TEST_F(StoreTest, TheItemOnShowIsMarkedOwnedOrSelected) {
  struct Case {
    int chosen;     // stored "currentSelectedPlayer"
    int owned1;     // stored "UnlockedPlayer1"
    // Also the index of the item on show, since the store opens on item 0 even when another item
    // is the stored choice.
    int rightSteps;  // presses of the right arrow
    const char* mark;
    const char* selectLabel;  // the select button, when it shows
  };
  // Item 0 needs no stored unlock because the first visit grants it. In the third case it is owned
  // but item 1 is chosen, so it reads "Owned" and can be selected again.
  const Case cases[] = {
      {0, 0, 0, "Selected", "Selected"},
      {0, 1, 1, "Owned", "Select"},
      {1, 1, 0, "Owned", "Select"},
      {1, 1, 1, "Selected", "Selected"},
      {0, 0, 1, "", ""},  // for sale: the price and the buy button instead
  };
  for (const Case& c : cases) {
    restart();
    prefs().setInt("currentSelectedPlayer", c.chosen);
    prefs().setInt("UnlockedPlayer1", c.owned1);
    openStore();
    for (int k = 0; k < c.rightSteps; ++k) press("StoreRightButton");
    step();
    const std::string what = "chosen " + std::to_string(c.chosen) + ", item " + std::to_string(c.rightSteps);
    EXPECT_EQ(text("StoreItemMark"), c.mark) << what;
    // An item for sale has no select button whose caption could be read, so the visibility of the
    // two buttons is checked instead.
    if (*c.selectLabel) {
      EXPECT_EQ(text("SelectPlayerButtonLabel"), c.selectLabel) << what;
    } else {
      EXPECT_FALSE(shown("SelectPlayerButton")) << what;
      EXPECT_TRUE(shown("BuyPlayerButton")) << what;
    }
  }
}

TEST_F(StoreTest, ChoosingAnItemStoresItAndOpensTheLevels) {
  // Without this unlock item 2 would be for sale and there would be no select button to press.
  prefs().setInt("UnlockedPlayer2", 1);
  openStore();
  press("StoreRightButton");
  press("StoreRightButton");
  ASSERT_TRUE(press("SelectPlayerButton"));
  EXPECT_EQ(prefs().getInt("currentSelectedPlayer", 0), 2);
  EXPECT_TRUE(shown("LevelSelection"));
  EXPECT_FALSE(shown("SelectionScreen"));
}

}  // namespace

namespace {

class StoreToYardTest : public StoreTest {
 protected:
  // Replaces the content before the test body opens the menu. EXPECT is used because gtest's
  // ASSERT macros return from the function, which a constructor does not allow.
  StoreToYardTest() {
    const auto file = std::filesystem::path(WASHDAY_TEST_DATA "/../../content/game.json").lexically_normal();
    ContentResult loaded = loadContentFile(file);
    EXPECT_TRUE(loaded.ok());
    if (loaded.ok()) content_ = loaded.value();
  }
};

TEST_F(StoreToYardTest, TheChosenItemIsTheGunInTheYard) {
  prefs().setInt("UnlockedPlayer2", 1);
  openStore();
  press("StoreRightButton");
  press("StoreRightButton");
  ASSERT_TRUE(press("SelectPlayerButton"));
  ASSERT_TRUE(press("LevelButton0"));
  // Leaves time for the level load to finish before the active scene is checked.
  stepSeconds(4.0);
  ASSERT_EQ(engine().scenes().activeScene()->name(), "Gameplay");
  engine::GameObject* guns = engine().find("Guns");
  ASSERT_NE(guns, nullptr);
  // Exactly the gun at the chosen store index may be active, so the children of "Guns" must stay
  // in the same order as the store items.
  for (std::size_t k = 0; k < guns->childCount(); ++k) EXPECT_EQ(guns->child(k)->activeSelf(), k == 2) << k;
}

}  // namespace
