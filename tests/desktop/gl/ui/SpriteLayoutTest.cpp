#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "desktop/gl/ui/SpriteLayout.h"

namespace {

int coins(int day) {
  const auto columns = desktop::coinPileColumns(day);
  return std::accumulate(columns.begin(), columns.end(), 0);
}

TEST(CoinPile, GrowsWithTheDayAndPeaksInTheMiddle) {
  for (int day = 2; day <= 7; ++day) EXPECT_GT(coins(day), coins(day - 1)) << "day " << day;
  for (int day = 1; day <= 7; ++day) {
    const auto columns = desktop::coinPileColumns(day);
    ASSERT_FALSE(columns.empty());
    const int middle = columns[(columns.size() - 1) / 2];
    EXPECT_EQ(middle, *std::max_element(columns.begin(), columns.end())) << "day " << day;
    // Columns of one pile differ by one coin at most, so it reads as a heap, not a tower.
    const auto [low, high] = std::minmax_element(columns.begin(), columns.end());
    EXPECT_LE(*high - *low, 1) << "day " << day;
  }
  // Out-of-range days draw the nearest real day's pile.
  EXPECT_EQ(desktop::coinPileColumns(0), desktop::coinPileColumns(1));
  EXPECT_EQ(desktop::coinPileColumns(40), desktop::coinPileColumns(7));
}

TEST(AvatarHair, DependsOnTheName) {
  bool differs = false;
  for (const char* name : {"Bubbles", "Rusty", "Mint", "Violet", "Coal"}) {
    differs = differs || desktop::avatarHairColour(name) != desktop::avatarHairColour("Sunny");
  }
  EXPECT_TRUE(differs);
}

}  // namespace
