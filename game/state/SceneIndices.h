#pragma once

// The scenes' names and places in the build list, written once: registerGameScenes adds them in this order.
namespace SceneIndices {

inline constexpr const char* kSplashName = "Splash";
inline constexpr const char* kMainMenuName = "MainMenu";
inline constexpr const char* kGameplayName = "Gameplay";

// The boot scene.
inline constexpr int kSplash = 0;
// Where every way home leads.
inline constexpr int kMainMenu = 1;
inline constexpr int kGameplay = 2;

}  // namespace SceneIndices
