#pragma once

#include <string>

// The sprite names the scene builders put on images and the drawing registered for each
// (registerSpriteShapes): one spelling for both.
namespace SpriteNames {
inline constexpr const char* Tick = "tick";
inline constexpr const char* Lock = "lock";
// The round lock badge pinned on something locked.
inline constexpr const char* LockBadge = "lock-badge";
// The splash screen's picture of a sunny yard.
inline constexpr const char* SplashYard = "splash-yard";
// A coin, beside every coin count.
inline constexpr const char* Coin = "coin";
inline constexpr const char* Wheel = "wheel";
inline constexpr const char* Pointer = "pointer";
inline constexpr const char* AudioOn = "audio-on-tick";
inline constexpr const char* AudioOff = "audio-off-cross";
inline constexpr const char* VideoOffer = "video-offer-star";
// The picture of a game mode, and of a mode still locked.
inline std::string mode(const std::string& modeName) { return "mode:" + modeName; }
inline std::string lockedMode(const std::string& modeName) { return "mode-locked:" + modeName; }
// The face of an avatar.
inline std::string avatar(const std::string& avatarName) { return "avatar:" + avatarName; }
// The card of day `day` of the daily reward.
inline std::string daily(int day) { return "daily:" + std::to_string(day); }
}  // namespace SpriteNames
