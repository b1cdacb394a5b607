#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/content/LevelDef.h"
#include "game/content/VehicleDef.h"

// What a store item is on the gameplay side: a gun model or a character holding the gun.
enum class StoreItemKind { Gun, Character };

// One item of the gun and character store (index = position in GameContent::storeItems).
struct StoreItemDef {
  // Shown under the item, e.g. "Jet Blaster".
  std::string name;
  StoreItemKind kind = StoreItemKind::Gun;
  // Main colour of the item's model.
  glm::vec4 colour{0.2f, 0.4f, 0.9f, 1.0f};
  // Reach of the water jet with this item, metres (the water stream's emission speed follows it).
  float jetRange = 6.0f;
  // Half-angle of the jet's cone, degrees.
  float jetSpreadDegrees = 4.0f;
  // Radius of the clean spot one drop of this jet leaves, metres (0.05 to 1).
  float brushRadius = 0.25f;
};

// One avatar picture of the profile popup (index = the stored "i").
struct AvatarDef {
  std::string name;
  // Background colour of the generated picture.
  glm::vec4 colour{0.5f, 0.5f, 0.5f, 1.0f};
  // One or two letters drawn on the picture.
  std::string initials;
};

// One game mode of the mode selection. Only mode 0 is ever unlocked ("ModesUnlocked" stays 0).
struct ModeDef {
  std::string name;
  glm::vec4 colour{0.5f, 0.5f, 0.5f, 1.0f};
  // The mode's picture: under a night sky; a truck on big wheels instead of a car.
  bool night = false;
  bool bigWheels = false;
};

// The fortune wheel (RewardHelper.coinRewards and the disc's artwork).
struct WheelDef {
  // Coins per prize index; exactly 8 entries, entry 0 is "another spin" and must be 0 (never paid).
  std::vector<int32_t> coinRewards{0, 50, 100, 150, 200, 300, 500, 1000};
  // Colour of the sector of each prize index: 8 entries, or empty to let the game alternate two colours.
  std::vector<glm::vec4> sectorColours;
};

// Length of the free-spin cooldown (TimerForSpin.time).
struct FreeSpinDef {
  int32_t hour = 4;
  // 0 to 59.
  int32_t min = 0;
  // 0 to 59.
  int32_t sec = 0;
};

// What rewarded videos grant, where the amount is ours to choose.
struct RewardedGrantsDef {
  // Coins of the free-coins button (AdType free250).
  int32_t freeCoins = 250;
  // Seconds on the countdown after a revive.
  float reviveTime = 30.0f;
};

// Ad ids, placements and pacing (AdsManager), and the behaviour of the simulated networks.
struct AdsDef {
  std::string Primary_Banner_Android = "sim-banner-android";
  std::string Primary_Interstitial_Android = "sim-interstitial-android";
  std::string Primary_Rewarded_Android = "sim-rewarded-android";
  std::string Primary_Banner_iOS = "sim-banner-ios";
  std::string Primary_Interstitial_iOS = "sim-interstitial-ios";
  std::string Primary_Rewarded_iOS = "sim-rewarded-ios";
  std::string Secondary_ID_APP_Android = "sim-app-android";
  std::string Secondary_ID_APP_iOS = "sim-app-ios";
  // Placement shown for rewarded videos on the secondary network.
  std::string rewardedPlacementId = "rewardedVideo";
  // Placement of the secondary network's banner.
  std::string bannerPlacementId = "banner";
  // Test mode of the secondary network.
  bool isTesting = true;
  // Starting value of the interstitial pacing counter, seconds; 0 lets the first request through.
  float count = 0.0f;
  // Seconds of game time between interstitial attempts.
  float frequency = 30.0f;
  // Seconds from a load request to its result on the simulated networks.
  float latency = 0.5f;
  // Share of loads that succeed on the simulated networks, 0 to 1.
  float fillRate = 1.0f;
  // Seconds a simulated video plays before it counts as watched.
  float videoSeconds = 5.0f;
};

// Outbound links. Every address is https.
struct LinksDef {
  std::string privacyPolicy = "https://washday.example/privacy";
  // App-details page of the store; the app's identifier is appended by the code.
  std::string storePagePrefix = "https://store.example/app?id=";
  // AdsManager.rateAppsLink.
  std::string rateAppsLink = "https://store.example/app?id=example.washday";
  // AdsManager.fbLink and gPlusLink.
  std::string fbLink = "https://social-one.example/washday";
  std::string gPlusLink = "https://social-two.example/washday";
  // What the settings' buttons for fbLink and gPlusLink say: the pages by what they are.
  std::string fbLinkLabel = "News page";
  std::string gPlusLinkLabel = "Community";
  // More-apps page of each of the 8 publisher accounts; exactly 8 entries.
  std::vector<std::string> moreAppsLinks{
      "https://washday.example/more/a1", "https://washday.example/more/a2", "https://washday.example/more/a3",
      "https://washday.example/more/a4", "https://washday.example/more/a5", "https://washday.example/more/a6",
      "https://washday.example/more/a7", "https://washday.example/more/a8"};
  // Publisher account the app runs under: 0 none, 1 to 8.
  int32_t launch_AccountName = 1;
};

// The menu's loading panel that starts the gameplay scene (LoadingScript).
struct LoadingPanelDef {
  // Fill added per step, above 0 (the bar fills in about 1 / addition steps).
  float addition = 0.02f;
  // Seconds between steps (scaled game time).
  float wait = 0.02f;
  // Build index of the scene to load: the gameplay scene.
  int32_t sceneNum = 2;
};

// The daily-reward panel's calendar.
struct DailyRewardsDef {
  // Coins of day 1 to day 7 (element d - 1 for day d); 0 pays nothing. Exactly 7 entries.
  std::vector<int32_t> prizes{50, 75, 100, 150, 200, 250, 500};
  // Hours between two claims.
  float claimIntervalHours = 24.0f;
};

// The player character.
struct PlayerDef {
  // Walking speed, m/s.
  float walkSpeed = 4.0f;
  // Turning speed, degrees per second.
  float turnSpeed = 360.0f;
};

// Every tunable value of the game, as read from content/game.json. Tests may build one in code.
struct GameContent {
  // Vehicle kinds, looked up by name from the levels.
  std::vector<VehicleDef> vehicleTypes;
  // The levels in order (index = level index); never empty.
  std::vector<LevelDef> levels;
  // StoreScriptHandler.rewardPerLevels: coins for completing level i; an entry for every level.
  std::vector<int32_t> rewardPerLevels;
  // StoreScriptHandler.costOfProduct: price of store item i; an entry for every item (item 0's is never charged).
  std::vector<int32_t> costOfProduct;
  // Balance set by the wallet's first-start grant.
  int32_t firstStartCoins = 100;
  // OkButtonObjective.ObjectiveTexts: the objective panel's text per level; an entry for every level.
  std::vector<std::string> ObjectiveTexts;
  // Gun and character store, item 0 owned from the start; never empty.
  std::vector<StoreItemDef> storeItems;
  // SelectionStoreHandler.currentSelected at scene start.
  int32_t storeStartItem = 0;
  // Avatar pictures; never empty.
  std::vector<AvatarDef> avatars;
  // Game modes; never empty.
  std::vector<ModeDef> modes;
  WheelDef wheel;
  FreeSpinDef freeSpin;
  RewardedGrantsDef rewardedGrants;
  AdsDef ads;
  LinksDef links;
  // GameplayScript_Handler.loadingScreenDisplayTime: seconds before LoadScene loads.
  float loadingScreenDisplayTime = 1.5f;
  LoadingPanelDef loadingPanel;
  DailyRewardsDef dailyRewards;
  PlayerDef player;

  // The vehicle type of that name, or nullptr.
  const VehicleDef* findVehicleType(std::string_view name) const;
};

// The kind as content spells it: "gun" or "character".
const char* storeItemKindName(StoreItemKind kind);
