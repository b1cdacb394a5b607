#pragma once

#include <string>
#include <utility>

#include "engine/services/PlatformInfo.h"

namespace engine {

// Platform facts that tests set; the desktop reads the pointer state from here to apply it.
class SimulatedPlatformInfo : public PlatformInfo {
 public:
  std::string appIdentifier() const override { return appIdentifier_; }
  RuntimePlatform platform() const override { return platform_; }
  void setCursorLocked(bool locked) override { cursorLocked_ = locked; }
  bool cursorLocked() const override { return cursorLocked_; }
  void setCursorVisible(bool visible) override { cursorVisible_ = visible; }
  bool cursorVisible() const override { return cursorVisible_; }

  void setAppIdentifier(std::string id) { appIdentifier_ = std::move(id); }
  void setPlatform(RuntimePlatform platform) { platform_ = platform; }

 private:
  // The app sets its own; the engine knows no app.
  std::string appIdentifier_ = "com.example.app";
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
};

}  // namespace engine
