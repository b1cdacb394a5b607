#pragma once

#include <string>

namespace engine {

// The platform a build runs as; ad ids and links are chosen by it.
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

// The app's identity and the pointer state.
class PlatformInfo {
 public:
  virtual ~PlatformInfo() = default;
  // The app's store identifier, set by the app ("com.example.app" until then).
  virtual std::string appIdentifier() const = 0;
  // Usually LinuxPlayer.
  virtual RuntimePlatform platform() const = 0;
  // A locked pointer stays inside the window; the game unlocks it in menus.
  virtual void setCursorLocked(bool locked) = 0;
  virtual bool cursorLocked() const = 0;
  virtual void setCursorVisible(bool visible) = 0;
  virtual bool cursorVisible() const = 0;
};

}  // namespace engine
