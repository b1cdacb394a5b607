#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ColliderShape.h"
#include "game/content/ContentLoader.h"

namespace {

// Seconds a fair player needs per washable part: 5 s of spray plus a little aiming.
constexpr float kSecondsPerPart = 6.0f;

class ShippedContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Normalised first: tests/data need not exist for its parent to be found.
    const auto file = std::filesystem::path(WASHDAY_TEST_DATA "/../../content/game.json").lexically_normal();
    result_ = new ContentResult(loadContentFile(file));
  }
  static void TearDownTestSuite() {
    delete result_;
    result_ = nullptr;
  }
  const GameContent& content() const { return result_->value(); }

  int washableParts(const LevelVehicleDef& v) const {
    const VehicleDef* type = content().findVehicleType(v.type);
    return static_cast<int>(std::count_if(type->parts.begin(), type->parts.end(), [](const PartDef& p) { return p.washable; }));
  }

  static ContentResult* result_;
};

ContentResult* ShippedContent::result_ = nullptr;

TEST_F(ShippedContent, LoadsAndValidates) {
  ASSERT_TRUE(result_->ok()) << describe(result_->error());
  EXPECT_EQ(content().levels.size(), 10u);
}

// No level is another one again: each has vehicles of its own types and a yard laid out its own way.
TEST_F(ShippedContent, EveryLevelHasItsOwnVehiclesAndYard) {
  ASSERT_TRUE(result_->ok());
  const auto& levels = content().levels;
  auto types = [](const LevelDef& l) {
    std::multiset<std::string> out;
    for (const auto& v : l.vehicles) out.insert(v.type);
    return out;
  };
  auto layout = [](const LevelDef& l) {
    std::set<std::tuple<float, float, float>> out;
    for (const auto& p : l.props) out.insert({p.position.x, p.position.y, p.position.z});
    return out;
  };
  for (std::size_t a = 0; a < levels.size(); ++a) {
    for (std::size_t b = a + 1; b < levels.size(); ++b) {
      EXPECT_NE(types(levels[a]), types(levels[b])) << "levels " << a << " and " << b << " wash the same vehicles";
      EXPECT_NE(layout(levels[a]), layout(levels[b])) << "levels " << a << " and " << b << " share one yard";
    }
  }
}

TEST_F(ShippedContent, LevelsRiseInDifficultyAsDesigned) {
  ASSERT_TRUE(result_->ok()) << describe(result_->error());
  const auto& levels = content().levels;
  ASSERT_GE(levels.size(), 4u);

  // The first three levels are untimed; the car-bike-cycle level comes early, at index 1.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(levels[i].isTimeBasedLevel) << i;
  EXPECT_FALSE(levels[0].isMultiVehicle());
  EXPECT_FALSE(levels[2].isMultiVehicle());
  ASSERT_TRUE(levels[1].isMultiVehicle());
  std::set<VehicleRole> roles;
  for (const LevelVehicleDef& v : levels[1].vehicles) roles.insert(v.role);
  EXPECT_EQ(roles, (std::set<VehicleRole>{VehicleRole::Car, VehicleRole::Bike, VehicleRole::Cycle}));
  // The single cars grow: more washable parts in level 3 than in level 1.
  EXPECT_LT(washableParts(levels[0].vehicles[0]), washableParts(levels[2].vehicles[0]));

  EXPECT_TRUE(levels[3].isTimeBasedLevel);
  EXPECT_GE(levels[3].timeAloted, 60.0f);
  EXPECT_LE(levels[3].timeAloted, 90.0f);

  bool cutScene = false;
  bool taskList = false;
  std::set<std::string> types;
  for (const LevelDef& level : levels) {
    cutScene = cutScene || (level.containsCutScene && level.cutSceneDuration >= 5.0f && level.cutSceneDuration <= 8.0f);
    taskList = taskList || (level.isTaskBasedLevel && !level.objectivesForThisLevel.empty());
    for (const LevelVehicleDef& v : level.vehicles) types.insert(v.type);
    if (!level.isTimeBasedLevel) continue;
    // Beatable: every washable part gets its spray time with room left for walking.
    int parts = 0;
    for (const LevelVehicleDef& v : level.vehicles) parts += washableParts(v);
    EXPECT_GE(level.timeAloted, kSecondsPerPart * static_cast<float>(parts) + 10.0f) << level.name;
  }
  EXPECT_TRUE(cutScene);
  EXPECT_TRUE(taskList);
  EXPECT_GE(types.size(), 4u);
}

TEST_F(ShippedContent, AFullRunBuysSomeButNotAllOfTheStore) {
  ASSERT_TRUE(result_->ok()) << describe(result_->error());
  const GameContent& c = content();
  // Every level once, the first-start grant, one free-coins video and the best wheel prize.
  const int earned = std::accumulate(c.rewardPerLevels.begin(), c.rewardPerLevels.begin() + c.levels.size(), 0) +
                     c.firstStartCoins + c.rewardedGrants.freeCoins +
                     *std::max_element(c.wheel.coinRewards.begin(), c.wheel.coinRewards.end());
  std::vector<int32_t> prices(c.costOfProduct.begin() + 1, c.costOfProduct.begin() + c.storeItems.size());
  std::sort(prices.begin(), prices.end());
  ASSERT_FALSE(prices.empty());
  EXPECT_GE(earned, prices[0] + prices[1]) << "a player can afford at least two items";
  EXPECT_LT(earned, std::accumulate(prices.begin(), prices.end(), 0)) << "but not the whole store";
}

}  // namespace

namespace {

// The cut-scene camera flies straight from waypoint to waypoint: no leg may pass through a roof or any
// other prop, nor come within half a metre of one.
TEST_F(ShippedContent, CutScenePathsKeepClearOfEveryProp) {
  ASSERT_TRUE(result_->ok());
  constexpr float kMargin = 0.5f;
  for (const LevelDef& level : content().levels) {
    if (!level.containsCutScene) continue;
    ASSERT_GE(level.cutScenePath.size(), 2u) << level.name << " flies its cut scene along a path of its own";
    for (const PropDef& prop : level.props) {
      const glm::quat yaw = glm::angleAxis(glm::radians(prop.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
      const engine::ColliderShape keepOut =
          prop.shape == PartShape::Sphere
              ? engine::ColliderShape::sphere(prop.position, 0.5f * std::max({prop.size.x, prop.size.y, prop.size.z}) + kMargin)
              : engine::ColliderShape::box(prop.position, yaw, 0.5f * prop.size + glm::vec3(kMargin));
      for (std::size_t i = 0; i + 1 < level.cutScenePath.size(); ++i) {
        const glm::vec3 a = level.cutScenePath[i], b = level.cutScenePath[i + 1];
        EXPECT_FALSE(keepOut.contains(a) || keepOut.segmentEntry(a, b).has_value())
            << level.name << ": the leg from waypoint " << i << " passes " << prop.name;
      }
    }
  }
}

}  // namespace
