#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/input/Input.h"

namespace engine {
class Engine;
class Joystick;
}  // namespace engine

namespace desktop {

// Several fingers at once on the engine's single UI pointer. The first finger down is the pointer (it
// taps buttons, focuses fields, drags the stick or holds FIRE through the UI system). A finger that goes
// down while another one is the pointer works the controls a player uses together: on a fire button it
// holds that button's key, on the stick it drags the stick; anywhere else it is left alone (for camera
// gestures). Lifting a finger ends only what that finger did.
class TouchMapper {
 public:
  // Where a finger is, from its window-normalised position ([0, 1] on each axis) to canvas units.
  using ToCanvas = std::function<glm::vec2(glm::vec2 normalised)>;
  // Holds (true) or lets go (false) an engine key for a source, as the keyboard's holders do.
  using HoldKey = std::function<void(engine::Key key, int source, bool held)>;

  TouchMapper(engine::Engine& engine, ToCanvas toCanvas, HoldKey holdKey);

  void fingerDown(std::int64_t finger, glm::vec2 normalised);
  void fingerMotion(std::int64_t finger, glm::vec2 normalised);
  void fingerUp(std::int64_t finger, glm::vec2 normalised);
  // Once per frame: a stick hidden or disabled under a second finger lets go of it.
  void beginFrame();
  // Every finger lifted at once (focus lost).
  void releaseAll();

  // True while some finger is down.
  bool touching() const { return !fingers_.empty(); }
  // True while a finger other than the pointer holds FIRE or works the stick.
  bool holdsControls() const {
    for (const Finger& f : fingers_) {
      if (f.role == Role::Stick || f.role == Role::Fire) return true;
    }
    return false;
  }
  // Key holders of fingers start here, apart from the keyboard's scancodes and the pad's.
  static constexpr int kFirstSource = 2000;

 private:
  enum class Role { Pointer, Stick, Fire, Ignored };
  struct Finger {
    std::int64_t id = 0;
    Role role = Role::Ignored;
    int source = 0;
    engine::Key key = engine::Key::Z;
    engine::Ref<engine::Joystick> stick;
  };

  Finger* find(std::int64_t id);
  int freeSource() const;
  void driveStick(engine::Joystick& stick, glm::vec2 point);
  void releaseStick(Finger& finger);
  void lift(Finger& finger, glm::vec2 point);

  engine::Engine& engine_;
  ToCanvas toCanvas_;
  HoldKey holdKey_;
  std::vector<Finger> fingers_;
};

}  // namespace desktop
