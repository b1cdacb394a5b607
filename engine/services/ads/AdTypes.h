#pragma once

#include <string>

namespace engine {

// Targeting of a primary-network load. The simulated network ignores its contents.
struct AdRequest {
  std::string keywords;
};

// Why a load or show failed. Codes: 0 internal, 1 invalid request, 2 network error, 3 no fill,
// 4 already on screen or not loaded.
struct AdError {
  int code = 0;
  std::string message;
};

// What a watched rewarded ad pays, as the network reports it (the game decides the real grant).
struct AdReward {
  // What the ad unit is set up to pay; the game names it.
  std::string type;
  double amount = 1.0;
};

// Outcome of a secondary-network placement.
enum class ShowResult { Failed, Skipped, Finished };

// Banner sizes and places on screen.
enum class AdSize { Banner, LargeBanner };
enum class AdPosition { Top, Bottom, TopCenter, BottomCenter };

// What a load was for (the networks' request history names it).
enum class AdFormat { Banner, Interstitial, Rewarded, Placement };

// "Failed", "Skipped" or "Finished".
const char* showResultName(ShowResult result);
// "banner", "interstitial", "rewarded" or "placement".
const char* adFormatName(AdFormat format);

}  // namespace engine
