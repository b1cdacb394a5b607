/*
 * Holds the one settings object, built on the first call.
 */
#include "engine/input/CameraLookSettings.h"

namespace engine {

CameraLookSettings& cameraLookSettings() {
  static CameraLookSettings settings;
  return settings;
}

}  // namespace engine
