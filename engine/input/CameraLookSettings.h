#pragma once

namespace engine {

// How the player's look input turns the camera; the settings card writes it, the camera reads it.
struct CameraLookSettings {
  float orbitSpeed = 1.0f;  // multiplier on the base orbit rate
  bool invertY = false;
};

// The one instance the running game uses.
CameraLookSettings& cameraLookSettings();

}  // namespace engine
